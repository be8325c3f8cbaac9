// A captionless group of radio items, one of them selected, the way the
// wizard's choice screens offer them.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace korvan {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QStringList& items, QWidget* parent);

    int itemIndex() const;
    void setItemIndex(int index);
    void setItemEnabled(int index, bool enabled);
    QRadioButton* item(int index) const;
    int count() const;

private:
    void layoutItems();
    void resizeEvent(QResizeEvent* event) override;

    QButtonGroup* m_group;
};

} // namespace korvan
