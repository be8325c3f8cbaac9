// The report dialog: asks for the three free texts of the report head, puts
// them on the report sheet, and previews or prints the sheet.  The analysis
// and the design dialog are this one screen with the traits of its kind.
#pragma once

#include "DesignCheck.h"
#include "FixedDialog.h"

class QCheckBox;
class QLineEdit;

namespace korvan {

class ReportSheet;

// Where the analysis and the design dialog differ.
struct ReportDialogKind {
    const char* objectName;
    // The sheet the dialog writes and prints.
    ReportSheet* (*sheet)();
    // An ordinary resizable window of this outer size, or a fixed dialog
    // frame of this client size.
    bool resizable;
    int width, height;
    const char* previewCaption;
    const char* printCaption;
    // The end screen that Back leads to.
    const char* endScreen;
    // The road whose design check the report may include.
    Road road;
};

class ReportDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit ReportDialog(const ReportDialogKind& kind);

    const ReportDialogKind& kind() const { return m_kind; }
    ReportSheet* sheet() const { return m_kind.sheet(); }
    QLineEdit* edit(const char* name) const;
    QPushButton* button(const char* name) const;

protected:
    void PreviewButtonClick();
    void PrintButtonClick();
    void BackButtonClick();
    void QuitButtonClick();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Copies the three texts, as typed, into the head of the sheet.
    void copyHead() const;
    // Runs a preview or a print of the sheet, with the design check page
    // and the plant figures' page after it where they are asked for.
    template <class Action> void withFurtherPages(Action action);

    const ReportDialogKind& m_kind;
    QCheckBox* m_includeCheck = nullptr;
    QCheckBox* m_includePlant = nullptr;
    bool m_shown = false;
};

} // namespace korvan
