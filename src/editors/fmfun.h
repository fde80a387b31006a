#pragma once
// The FM window: the broadcast receiver's frequency-mode frequency, its volume
// and twenty memorised FM channels, all on the 25 kHz grid from 76 to 108 MHz.
#include "editors/settingslist.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class FmCellDelegate;
struct EditOutcome;

class TfFmFun : public SettingsForm
{
    Q_OBJECT
public:
    TfFmFun(ImageDocument &document, const WindowContext &context);
    ~TfFmFun() override;

    void LoadControls() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildGrid();
    // A typed frequency goes to the FM grid, shown as "0.00000"; a text that is no
    // number gives 76 MHz after a message.
    void gvDataSetForeText(int column, int row, const QString &text);
    void eRxPropertiesEditValueChanged();
    // Stores FM index 0..20 from its text.
    EditOutcome storeFm(int index, const QString &text);

    bool FmEditBusy = false;
    QLineEdit *eRx = nullptr;
    QTableWidget *gvData = nullptr;
    FmCellDelegate *m_cells = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
};
