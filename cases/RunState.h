// The run being walked on one road: the record it works in, the texts as
// the engineer typed them (by quantity and case), the report head, the
// calibration and property model of the case it was opened from, and the
// file it came from.  Entering a value goes through it: it runs the core's
// input step and keeps the text.  A case file starts it, and a case is
// written from it.  Plain Qt Core, as the cases.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CaseFile.h"
#include "GlobalVar.h"
#include "InputStep.h"
#include "PropertyModel.h"
#include "ReportTexts.h"
#include "RunType.h"

namespace korvan {

class RunState {
public:
    // The record is shared: both roads of the wizard work in the program's
    // one record, each clearing its own set when a run of it starts.
    RunState(Road road, Global_Var& record);

    Road road() const { return m_road; }
    Global_Var& record() const { return *m_record; }
    // The run the record was last walked as on this road (the road's first
    // method or path where it holds none).
    RunType type() const;

    // Enters a text typed for one case of a quantity through the core's
    // input step and keeps it as typed; a number too large to hold is
    // stored nowhere, and the text kept before it stays.
    InputOutcome enter(const QuantityDef& q, std::string_view text, int caseIndex = 0);
    // Keeps the text an edit shows as the value's text, typed or not (the
    // conditions screens' Next takes the conditions as their edits show
    // them).
    void keep(const QuantityDef& q, std::string_view text, int caseIndex = 0);
    // The text kept for a case of a quantity; null where none is.
    const std::string* text(QuantityId id, int caseIndex = 0) const;
    // Every text kept, in the order first kept.
    std::vector<TypedValue> typed() const;

    // The report head, once a case or the report dialog gave one.
    std::optional<ReportHead> head;
    // What an opened case brings besides its values; a new run keeps them,
    // opening another case replaces them.
    std::optional<QJsonObject> calibration;
    PropertyModel model = PropertyModel::Classic;
    // The file the run was opened from, while its walk lasts (else empty).
    QString file;

    // The latest of what the walk did that its report shows (ReportTexts.h),
    // in the order it happened: the last event always, the older ones until
    // they are folded into the report so far; a new run starts with none.
    const std::vector<RunEvent>& events() const { return m_events; }
    // Notes an event of the walk; one of a shown screen or a step run gets
    // the record as it stands now.  Entering a value and keeping a text as
    // shown note theirs themselves.
    void note(RunEvent e);
    // The report of the run as the walk has it so far.
    WalkReport report() const;

    // A new run on the road: no texts, no events and no head.
    void startAfresh();
    // A run of a case: started afresh, the record holding the case's values
    // as its edits would store them (entered in the order of the screens),
    // their texts, the head, the calibration and the model kept; `file` is
    // where the case was read from.
    void start(const Case& c, const QString& file = QString());
    // Forgets what an opened case brought (another case is opened on the
    // other road).
    void forgetCase();

    // The case the run holds: the inputs of its road's method or path, each
    // as typed where a text is kept that the report prints as typed and that
    // stands for what the record holds, else as the record shows it in its
    // shortest form; the head and the calibration.  The model is left
    // classic: saving puts in the one the case was opened with.
    Case toCase() const;

private:
    struct Kept {
        QuantityId id;
        int caseIndex;
        std::string text;
        // The value entering the text stores: the text stands for the
        // record's value while the field still holds it.
        double value;
    };
    Kept* find(QuantityId id, int caseIndex);
    const Kept* standing(const QuantityDef& q, int caseIndex) const;
    void keepValue(const QuantityDef& q, int caseIndex, std::string_view text, double value);
    void fold();

    Road m_road;
    Global_Var* m_record;
    std::vector<Kept> m_texts;
    // The walk's events but the latest, folded into the report they write
    // (each event keeps a copy of the record: a long walk would hold them
    // by the thousand), and the latest events.
    WalkState m_folded;
    std::vector<RunEvent> m_events;
    // An event's texts could not be worked out: the run keeps its events.
    bool m_keepsAll = false;
};

// The wizard's run of each road, both in the program's record.
RunState& runState(Road road);

} // namespace korvan
