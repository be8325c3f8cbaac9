// The help file and its viewer.  The file is one HTML document with a
// section per topic number, anchored by the number; its path is a setting
// whose default file name is "Help Korvan_10.hlp", looked up beside the
// executable and then in the installed data folder.
#pragma once

#include <QString>
#include <functional>

namespace korvan {

inline constexpr const char* helpFileName = "Help Korvan_10.hlp";

// The help file's path: the setting "helpFile" where it is set, else the
// default name found beside the executable or in the data folder (the first
// candidate when neither exists).
QString helpFilePath();
// Program start sets the setting's default; tests point it elsewhere.
void setHelpFilePath(const QString& path);

// Opens the help viewer at a topic.  Tests replace the opener to see which
// topic would open without a window.
using HelpOpener = std::function<void(int topic)>;
void setHelpOpener(HelpOpener opener);
void openHelp(int topic);

// Name of the dynamic property that gives a control its help topic.
inline constexpr const char* helpTopicProperty = "helpTopic";

} // namespace korvan
