// What the readers of case files share inside this folder: the format's
// name and version, and the refusal that ends a reading at its first fault.
#pragma once

#include <QJsonObject>
#include <QString>

#include "CaseFile.h"

namespace korvan::caseio {

constexpr const char* formatName = "korvan-case";
constexpr int formatVersion = 1;

// A refusal on its way out of the reading: the first fault ends it.
struct Refused {
    QString key, reason;
};

[[noreturn]] inline void refuse(const QString& key, const QString& reason) { throw Refused{key, reason}; }

// A case from the object of a case file; refuses (throws Refused) at the
// first fault.
Case caseFromJson(const QJsonObject& top);

// The reading refused, with its message naming the file (or row) and key.
CaseReading refused(const QString& fileName, const QString& key, const QString& reason);

} // namespace korvan::caseio
