// The rows of the frame-wide screen test for the screens of the analysis,
// design and report layers: which screens, their client size, and the pairs
// of controls that stand over each other on purpose.
#pragma once

QList<const char*> ScreensTest::extraScreens()
{
    return {
        // The analysis.
        "A_MaxAirSol1Form", "A_MaxAirSol2Form", "A_AirSup1Form", "A_Assuns1Form", "A_AirSup2Form",
        "A_Predns1Form", "A_Predns2Form", "A_Measns1Form", "A_Measns2Form", "A_EndForm",
        // The report dialog of a design (the analysis one is resizable).
        "D_Rep1Form",
    };
}

QSize ScreensTest::clientOf(const char* name)
{
    // The two analysis screens that are ten pixels lower than the rest.
    for (const char* lower : {"A_MaxAirSol2Form", "A_AirSup1Form"})
        if (qstrcmp(name, lower) == 0)
            return {602, 383};
    return {602, 393};
}

QStringList ScreensTest::overlapsOf(const char*)
{
    return {};
}
