// The three screens of every design path, one implementation per kind,
// built from the path table: the design inputs, the packing data with the
// path's calculation chain, and the results of the three cases side by side.
// Each named screen (TD_RecnsL1Form, ...) is a thin module over one of them.
#pragma once

#include "DesignPaths.h"
#include "WizardScreen.h"

namespace korvan {

// Screen 1: the recycle ratio or air requirement, the efficiency or depth,
// the number of saturators and the three case inputs.  Next clears the error
// labels and moves on; Back returns to D_SatDes1Form.
class PathInputsScreen : public WizardScreen {
public:
    explicit PathInputsScreen(const DesignPath& path);
    const DesignPath& path() const { return m_path; }

private:
    const DesignPath& m_path;
};

// Screen 2: the packing data.  Next runs the path's chain, clears the error
// labels and moves to the results.  When the loadings of the fixed-diameter,
// fixed-air path do not settle within the bound, the screen stays and says
// what to try.
class PathPackingScreen : public WizardScreen {
public:
    explicit PathPackingScreen(const DesignPath& path);
    const DesignPath& path() const { return m_path; }
    // The loadings the last pass of the loading iteration started from.
    const double (&previousLoadings() const)[3] { return m_Lprev; }

protected:
    void next() override;

private:
    const DesignPath& m_path;
    double m_Lprev[3] = {0, 0, 0};
};

// The bound on the passes of the loading iteration that the packing screens
// use; tests lower it to reach it.
void setLoadingPassBound(int passes);

// What the packing screen says when the loadings did not settle.
extern const char* const unsettledLoadingsMessage;

// Screen 3: the results.  Showing fills them and the report, and sets the
// designer marks; Next records the path in DesPath and moves to its result
// screen.
class PathResultsScreen : public WizardScreen {
public:
    explicit PathResultsScreen(const DesignPath& path);
    const DesignPath& path() const { return m_path; }

protected:
    void next() override;

private:
    const DesignPath& m_path;
};

} // namespace korvan
