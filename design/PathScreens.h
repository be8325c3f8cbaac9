// The three screens of every design path, one implementation per kind,
// built from the path table: the design inputs, the packing data with the
// path's calculation chain, and the results of the three cases side by side.
// The 24 screens are registered under their names from the table.
#pragma once

#include "DesignPaths.h"
#include "WizardScreen.h"

namespace korvan {

// Screen 1: the recycle ratio or air requirement, the efficiency or depth,
// the number of saturators and the three case inputs.  Next clears the error
// labels and moves on; Back returns to D_SatDes1Form.
class PathInputsScreen : public WizardScreen {
public:
    explicit PathInputsScreen(const PathInfo& path);
    const PathInfo& path() const { return m_path; }

private:
    const PathInfo& m_path;
};

// Screen 2: the packing data.  Next runs the path's chain, clears the error
// labels and moves to the results.  When the loadings of the fixed-diameter,
// fixed-air path do not settle within maxPasses passes, the screen stays and
// says what to try.
class PathPackingScreen : public WizardScreen {
public:
    explicit PathPackingScreen(const PathInfo& path, int maxPasses = kMaxLoadingPasses);
    const PathInfo& path() const { return m_path; }

protected:
    void next() override;

private:
    const PathInfo& m_path;
    int m_maxPasses;
};

// What the packing screen says when the loadings did not settle.
extern const char* const unsettledLoadingsMessage;

// Screen 3: the results.  Showing fills them (the report prints them as
// shown, with the path's designer marks); Next records the path in DesPath
// and moves to its result screen.
class PathResultsScreen : public WizardScreen {
public:
    explicit PathResultsScreen(const PathInfo& path);
    const PathInfo& path() const { return m_path; }

protected:
    void formShow() override;
    void next() override;

private:
    const PathInfo& m_path;
};

// Registers the three screens of every path under their names.
void registerPathScreens();

} // namespace korvan
