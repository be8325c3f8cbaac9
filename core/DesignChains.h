// The calculation chains of the design road, one function per chain, in the
// order of their steps: the design conditions, and the chain of each of the
// eight design paths run by Next of the packing screen.  The screens, the
// tests and the benchmark call these, so the order of the steps lives in one
// place.  A floating-point fault propagates as FloatFault; the steps before
// it keep what they stored.
#pragma once

#include "GlobalVar.h"
#include "Onda.h"
#include "PropertyModel.h"

namespace korvan {

// What a design path fixes: the recycle ratio or the air requirement; the
// efficiency or the packing depth; and whether the three cases are given as
// hydraulic loadings or as saturator diameters.
enum class RecycleBasis { FixedRatio, FixedAir };
enum class SaturatorBasis { Efficiency, Depth };
enum class CaseInput { Loadings, Diameters };

struct DesignChoice {
    RecycleBasis recycle;
    SaturatorBasis saturator;
    CaseInput cases;
};

// The design conditions: TK, Psabs, the solubilities and the water
// properties at the recycle temperature, in the model's relations.
void runDesignConditions(Global_Var& g, PropertyModel model = PropertyModel::Classic);

// The chain of one design path.  The fixed air requirement, fixed depth,
// fixed diameter path iterates its loadings; its outcome says whether they
// settled (the other chains always report settled, in one pass).
// maxPasses bounds that iteration.  The model weights the depths of the
// fixed efficiency paths by its composition of air.
LoadingIteration runDesignChain(Global_Var& g, const DesignChoice& choice,
                                int maxPasses = kMaxLoadingPasses,
                                PropertyModel model = PropertyModel::Classic);

} // namespace korvan
