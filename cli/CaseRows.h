// The batch's rows of results: each row's cells as they were given, every
// byte of them, then the result columns of a sweep (Sweep.h).
#pragma once

#include "CaseRun.h"
#include "Csv.h"
#include "Sweep.h"
#include "TableRun.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::cli {

// The batch: a row of the table, its cells given to a case by the header's
// column names, run, and its row of results written.
class BatchJob : public RowJob {
public:
    // How a row's cells give a case.
    // A header that names an unknown column, or one column twice, is refused
    // (false, with the reason).
    static bool checkHeader(const csv::Record& header, QString* error);
    // Every row runs in the model given (a table's rows have none of their
    // own: the classic one unless told), or in both side by side; its
    // results are written in the units given (its cells as they are), with
    // the plant figures' columns where asked.
    BatchJob(const csv::Record& header, const QString& tableName, const ModelChoice& model = {},
             UnitSystem units = UnitSystem::SI, bool plant = false);
    // The header of the results.
    std::string header() const;
    std::unique_ptr<RowWorker> makeWorker() override;

    // The case of a plainly good row, read straight from its cells: a known
    // road with its method or path, every input it takes given as a plain
    // decimal number (digits, an optional "-" and "."), every other input
    // cell blank, and each plant cell blank or a plain decimal number in its
    // range.  Nothing for any other row, which caseFromCells() reads
    // (with the same case for a plain row, and the message of its refusal
    // for a bad one).
    std::optional<Case> plainCase(const csv::Record& row) const { return plainCase(row, m_shapes); }

private:
    class Worker;
    enum class Kind { Road, Method, Path, ProjectName, ProjectNumber, ProjectDesigner, Input, Plant };
    struct Column {
        Kind kind;
        QString key; // the input key, without a case's _1.._3
        int caseIndex; // 0..2 for a case column, -1 for a single value
    };
    // For one road with its method or path: the keys it takes, in their
    // order, with the columns that give them (-1: not in the table), and the
    // columns it leaves blank.
    struct Shape {
        struct Key {
            QString key;
            bool three;
            int columns[3];
            // A count: a plain number with decimals goes the whole reader's
            // way, which takes "2.0" and refuses "2.5".
            bool count = false;
        };
        std::vector<Key> keys;
        std::vector<int> blank;
    };
    using Shapes = std::array<Shape, runTypes.size()>; // in the order of runTypes
    std::optional<Case> plainCase(const csv::Record& row, const Shapes& shapes) const;
    // The same into `c`, written over (its texts and lists keep their room);
    // false, with `c` left half written, for a row that is not plain.
    bool plainCase(const csv::Record& row, const Shapes& shapes, Case& c) const;
    int m_road = -1, m_method = -1, m_path = -1;
    int m_project[3] = {-1, -1, -1};
    // The plant columns, with the input each gives; none: the rows have no
    // plant object.
    std::vector<std::pair<int, const PlantInputDef*>> m_plantColumns;
    std::vector<Column> m_plan;
    Shapes m_shapes;
    csv::Record m_header;
    QStringList m_columns;
    QString m_tableName;
    ResultColumns m_results;
    ModelChoice m_model;
};

} // namespace korvan::cli
