#include "Fault.h"

#include <QMessageBox>

#include "Screens.h"

namespace korvan {

namespace {

void showFaultBox(QWidget* parent, const QString& message)
{
    // On the heap and run under the modal guard: the screen it belongs to is
    // not destroyed while the box is up, and were it destroyed all the same,
    // the box would go with it once, not twice.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Korvan_10"), message,
                                QMessageBox::Ok, parent);
    // The message may quote a file's name, a key or a value: text, not markup.
    box->setTextFormat(Qt::PlainText);
    runModal(box);
}

FaultReporter& reporter()
{
    static FaultReporter r = showFaultBox;
    return r;
}

} // namespace

void setFaultReporter(FaultReporter r) { reporter() = r ? std::move(r) : FaultReporter(showFaultBox); }

void reportFault(QWidget* parent, const QString& message)
{
    // A fault whose message comes after its screen was left (an input check's
    // message is shown once the focus has moved) is still shown, but over no
    // screen: a screen that has been left takes no part in anything.
    reporter()(hasLeft(parent) ? nullptr : parent, message);
}

} // namespace korvan
