#include "WizardCase.h"

#include "GlobalVar.h"
#include "Quantities.h"

namespace korvan {

// Stand-in until the case files' own version lands: every input as the
// record holds it, shown as its edit shows it.
Case wizardCase(CaseRoad road)
{
    const Global_Var& g = globalVar();
    Case c;
    c.road = road;
    const Road r = road == CaseRoad::Analysis ? Road::Analysis : Road::Design;
    if (road == CaseRoad::Analysis)
        c.method = g.nsMethod >= 1 && g.nsMethod <= 3 ? g.nsMethod : 1;
    else
        c.path = g.DesPath >= 1 && g.DesPath <= 8 ? g.DesPath : 1;
    for (const QString& key : caseInputKeys(c)) {
        const QuantityDef* q = quantityByKey(key.toStdString(), r);
        if (!q)
            continue;
        if (q->isCaseFamily())
            for (int i = 0; i < 3; ++i)
                c.setCase(key, i, CaseValue::fromNumber(double(shownValue(g, *q, i))));
        else
            c.set(key, CaseValue::fromNumber(double(shownValue(g, *q))));
    }
    return c;
}

} // namespace korvan
