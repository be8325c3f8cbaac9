// The choice between designing a new saturator and analysing an existing one.
#pragma once

#include <optional>

#include "RunType.h"
#include "WizardScreen.h"

namespace korvan {

class TDesAnaForm : public WizardScreen {
public:
    TDesAnaForm();
    // Opens a case file named already (on the command line) as Open case…
    // opens the one chosen.
    void openCaseFile(const QString& path);

protected:
    void next() override;
    void back() override;

private:
    void showRoadOf(std::optional<Road> kind);
};

void registerShellScreens();

} // namespace korvan
