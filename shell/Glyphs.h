// The small pictures on the screens' buttons.
#pragma once

#include <QIcon>

namespace korvan {

enum class Glyph { None, Abort, Left, Right, Help, Start, Preview, Print };

// A 16 × 16 glyph drawn by the program itself (made once, then shared).
QIcon glyphIcon(Glyph glyph);

} // namespace korvan
