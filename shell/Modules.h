// Parts of the program loaded the first time they are used, not at start:
// the explorer (Qt Charts, Qt Svg) and the report sheets' printing (Qt Print
// Support).  Loading those libraries at start would cost the start screen
// several times what its first paint costs beyond a bare dialog's, for
// windows most runs never open.
//
// A module is a shared object, korvan_NAME.so, looked for only in the
// program's own folders, by its full path: korvan/ of the library folder of
// the prefix the program is installed under (../lib/korvan/ from the
// program, or ../lib/x86_64-linux-gnu/korvan/ on Debian), or lib/korvan/
// beside the program in a build.  Never on the library path,
// never in the working folder.  A module names its build; one of another
// build (another version of the program, another interface) is refused, as
// is one that is missing: the program says so and goes on without the
// window that needed it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ModuleBuild.h"

namespace korvan {

// The build of this program: a module is taken only if it names the same.
const char* moduleBuild();

// Each module exports one function, named after the module
// ("korvan_explorer" exports korvan_explorer_module), that gives its table.
using ModuleEntry = const ModuleHeader* (*)();

// The module's table, loaded the first time it is asked for; null where the
// module is missing or refused, after the program has said so (what, in
// `use`: "The explorer"): the message says what cannot be opened and why.
// Asked for again after a refusal, the module is looked for again.
const ModuleHeader* loadModule(const char* name, const QString& use);
// The module's table where it is loaded already, else null: nothing is
// looked for.
const ModuleHeader* loadedModule(const char* name);

// A module linked into the program itself (tests link the windows in): its
// table is taken before any file is looked for.
void linkModule(const char* name, ModuleEntry entry);

// The files a module is looked for in, in order.
QStringList moduleFiles(const char* name);

// What the program says when a module is missing or refused: a message box
// over the active window, and the same on the standard error.  Tests put
// their own in its place.
using ModuleMessage = std::function<void(const QString& text)>;
ModuleMessage& moduleMessage();

} // namespace korvan
