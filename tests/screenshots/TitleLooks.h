// The start screen's title lines read the user's font configuration right
// after the first frame, and until then show their pictures: a test of what
// they show waits for that.
#pragma once

#include <QLabel>
#include <QtTest>
#include <span>

#include "start.h"

namespace korvan {

// Whether every line of the window that has one of these pictures has had
// the font configuration read for it.
inline bool titleLooksRead(const QWidget& window, std::span<const TitlePicture> pictures)
{
    for (const QLabel* line : window.findChildren<QLabel*>())
        for (const TitlePicture& picture : pictures)
            if (line->text() == QLatin1String(picture.text) && !knownRenderingKey(line->font(), picture.fontFile))
                return false;
    return true;
}

} // namespace korvan

// Waits, in a test function, until the window's title lines have read the
// font configuration.
#define KORVAN_WAIT_FOR_TITLE_LOOKS(window, pictures) \
    QTRY_VERIFY_WITH_TIMEOUT(korvan::titleLooksRead(window, pictures), 10000)
