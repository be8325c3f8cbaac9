#include "Fault.h"

#include <QMessageBox>

namespace korvan {

namespace {

void showFaultBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Korvan_10"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}

FaultReporter& reporter()
{
    static FaultReporter r = showFaultBox;
    return r;
}

} // namespace

void setFaultReporter(FaultReporter r) { reporter() = r ? std::move(r) : FaultReporter(showFaultBox); }

void reportFault(QWidget* parent, const QString& message) { reporter()(parent, message); }

} // namespace korvan
