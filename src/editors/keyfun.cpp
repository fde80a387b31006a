#include "editors/keyfun.h"
#include "widgets/accessiblenames.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A key's list offers the master list without "Light". Items and byte values meet
// through the texts of the master list, so the mapping holds in every language.
class KeyList : public SettingsList
{
public:
    KeyList(QWidget *parent, const char *name, int offset, const QComboBox *master)
        : SettingsList(parent, name, offset, {}), m_master(master)
    {
    }

    // The items are taken afresh from the (translated) master list.
    void load(const RadioImage &image) override
    {
        {
            const QSignalBlocker filling(this);
            clear();
            for (int i = 0; i < m_master->count(); ++i)
                addItem(m_master->itemText(i));
            removeItem(windowtexts::KeyLeftOut);
        }
        SettingsList::load(image);
    }

protected:
    // A function the list does not offer shows as its first item, "OFF".
    int indexOfValue(int value) const override
    {
        const int index = value < m_master->count() ? findText(m_master->itemText(value)) : -1;
        return index >= 0 ? index : 0;
    }

    int valueOfIndex(int index) const override
    {
        const int value = m_master->findText(itemText(index));
        return value >= 0 ? value : 0;
    }

private:
    const QComboBox *m_master;
};

} // namespace

TfKeyFun::TfKeyFun(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::KeyWindow.name, QLatin1String(windowtexts::KeyWindow.caption), document, context)
{
    // The position in the master list of functions is the byte value ("Light" is 2).
    auto *cxKey_List = new QComboBox(this);
    cxKey_List->setObjectName(QLatin1String(windowtexts::KeyFunctions.name));
    cxKey_List->addItems(windowtexts::KeyFunctions.items);
    cxKey_List->hide();
    // Hidden, but a screen reader's tree lists it too.
    nameAfter(cxKey_List, this);

    SettingsList *cxKey1 = m_lists.add(new KeyList(this, "cxKey1", setting::Key1Function, cxKey_List));
    SettingsList *cxKey2 = m_lists.add(new KeyList(this, "cxKey2", setting::Key2Function, cxKey_List));

    QLabel *title = heading("Label3", QLatin1String(windowtexts::KeyWindow.caption));
    QLabel *Label1 = label(windowtexts::KeyOne);
    QLabel *label2 = label(windowtexts::SettingLabelOf(QStringLiteral("Key2Function")).label);
    Label1->setBuddy(cxKey1);
    label2->setBuddy(cxKey2);
    setFocusProxy(cxKey1);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxKey1, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cxKey2, 1, 1);
    grid->setColumnMinimumWidth(1, 130);

    layOut(title, grid);
}
