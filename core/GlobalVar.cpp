#include "GlobalVar.h"

namespace korvan {

Global_Var& globalVar()
{
    static Global_Var record;
    return record;
}

void clearAnalysisSet(Global_Var& g)
{
    for (RealField f : {&Global_Var::TC, &Global_Var::Pa, &Global_Var::Psg, &Global_Var::Psabs,
                        &Global_Var::fr, &Global_Var::Rec, &Global_Var::fQ, &Global_Var::ns,
                        &Global_Var::qs, &Global_Var::D, &Global_Var::z, &Global_Var::a,
                        &Global_Var::dp, &Global_Var::sigc, &Global_Var::Vp, &Global_Var::DOm})
        g.*f = 0;
}

void clearDesignSet(Global_Var& g)
{
    for (RealField f : {&Global_Var::TC, &Global_Var::Pa, &Global_Var::Psg, &Global_Var::Psabs,
                        &Global_Var::fr, &Global_Var::Q, &Global_Var::fQ, &Global_Var::Rec,
                        &Global_Var::ns, &Global_Var::NSat, &Global_Var::L1, &Global_Var::L2,
                        &Global_Var::L3, &Global_Var::a, &Global_Var::dp, &Global_Var::sigc,
                        &Global_Var::DSat1, &Global_Var::DSat2, &Global_Var::DSat3, &Global_Var::z,
                        &Global_Var::areq})
        g.*f = 0;
}

} // namespace korvan
