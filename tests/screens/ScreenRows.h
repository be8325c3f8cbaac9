// The rows of the frame-wide screen test for the screens of the analysis,
// design and report layers: which screens, their client size, and the pairs
// of controls that stand over each other on purpose.
#pragma once

QList<const char*> ScreensTest::extraScreens()
{
    return {};
}

QSize ScreensTest::clientOf(const char*)
{
    return {602, 393};
}

QStringList ScreensTest::overlapsOf(const char*)
{
    return {};
}
