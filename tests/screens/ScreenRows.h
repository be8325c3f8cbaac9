// The rows of the frame-wide screen test that are not the same for every
// screen: the client size of the screens that differ, and the pairs of
// controls that stand over each other on purpose.  Which screens there are
// comes from the registry.
#pragma once

QSize ScreensTest::clientOf(const QString& name)
{
    // The two analysis screens that are ten pixels lower than the rest.
    for (const char* lower : {"A_MaxAirSol2Form", "A_AirSup1Form"})
        if (name == QLatin1String(lower))
            return {602, 383};
    return {602, 393};
}

QStringList ScreensTest::overlapsOf(const QString& name)
{
    // The three results of the fixed-depth paths stand 48 pixels apart in
    // boxes 50 wide, their borders over each other.
    if (name == QLatin1String("D_AirSup2Form"))
        return {QStringLiteral("Result1Out|Result2Out"), QStringLiteral("Result2Out|Result3Out")};
    return {};
}
