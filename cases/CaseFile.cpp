#include "CaseFile.h"

namespace korvan {

CaseReading readCase(const QByteArray&, const QString& fileName)
{
    return {std::nullopt, fileName + QStringLiteral(": not read yet"), {}, QStringLiteral("not read yet")};
}

} // namespace korvan
