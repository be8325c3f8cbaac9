#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace korvan {

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        m_group->addButton(button, i);
    }
    // The group itself takes no focus.  Set before any item becomes its focus
    // proxy: a proxy takes on the focus policy given to its widget.
    setFocusPolicy(Qt::NoFocus);
    // Only the selected item is a stop of the tab order, so Tab enters and
    // leaves the group as one control; the arrow keys move the selection.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        QAbstractButton* button = m_group->button(id);
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            setFocusProxy(button);
    });
    for (QAbstractButton* b : m_group->buttons())
        b->setFocusPolicy(Qt::ClickFocus);
    if (!items.isEmpty())
        m_group->button(0)->setChecked(true);
    layoutItems();
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_group->button(index))
        button->setChecked(true);
}

void RadioGroup::setItemEnabled(int index, bool enabled)
{
    QAbstractButton* button = m_group->button(index);
    if (!button)
        return;
    button->setEnabled(enabled);
    // A choice that cannot be made is never the selection: the first item
    // that can be taken is selected instead.
    if (!enabled && button->isChecked())
        for (QAbstractButton* other : m_group->buttons())
            if (other->isEnabled()) {
                other->setChecked(true);
                break;
            }
}

QRadioButton* RadioGroup::item(int index) const
{
    return static_cast<QRadioButton*>(m_group->button(index));
}

int RadioGroup::count() const { return static_cast<int>(m_group->buttons().size()); }

// The items stand one under another, spread evenly over the group's height
// below a small top margin (or below the caption, where the group has one).
void RadioGroup::layoutItems()
{
    const int n = count();
    if (n == 0)
        return;
    const int top = title().isEmpty() ? 8 : fontMetrics().height() + 4, bottom = 4, left = 6;
    const int slot = (height() - top - bottom) / n;
    for (int i = 0; i < n; ++i) {
        QRadioButton* button = item(i);
        const int h = button->sizeHint().height();
        button->setGeometry(left, top + i * slot + (slot - h) / 2, width() - left - 2, h);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutItems();
}

} // namespace korvan
