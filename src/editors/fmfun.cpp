#include "editors/fmfun.h"
#include "widgets/accessiblenames.h"
#include "image/imagedocument.h"
#include "editors/editorparts.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int GridRows = 10;
const int ColumnWidths[] = {50, 100, 50, 100};

// Frequencies are typed with digits and the point only; every other key is dropped.
QValidator *frequencyKeys(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), parent);
}

bool isFrequencyColumn(int column)
{
    return column == 1 || column == 3;
}

} // namespace

// In-place editing of the frequency cells: the editor opens with its whole text
// selected, and a committed text goes to the window rather than into the cell.
class FmCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Column, data row from 1, text. Cleared when the window goes away.
    std::function<void(int, int, const QString &)> committed;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setValidator(frequencyKeys(editor));
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        line->setText(index.data().toString());
        line->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const QString text = static_cast<QLineEdit *>(editor)->text();
        // Leaving a cell without typing changes nothing.
        if (committed && text != index.data().toString())
            committed(index.column(), index.row() + 1, text);
    }
};

TfFmFun::TfFmFun(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::FmWindow.name, QLatin1String(windowtexts::FmWindow.caption), document, context)
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    // Named by the page it shows.
    nameAfter(pages, pages);

    // "Information": the frequency-mode frequency and the volume.
    auto *tsInfo = new QWidget;
    tsInfo->setObjectName(QStringLiteral("tsInfo"));
    eRx = new QLineEdit(tsInfo);
    eRx->setObjectName(QStringLiteral("eRx"));
    eRx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eRx->setValidator(frequencyKeys(eRx));
    selectAllOnEntry(eRx);
    eRx->installEventFilter(this);
    auto *cxFMVol = m_lists.add(new SettingsList(tsInfo, "cxFMVol", setting::FmVolume, SettingsList::numbers(0, 15),
                                                 TagNoTranslate));
    // The step is carried along without being shown.
    auto *cxFMStep = m_lists.add(new SettingsList(this, "cxFMStep", setting::FmStep,
                                                  {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100"),
                                                   QStringLiteral("200"), QStringLiteral("500")},
                                                  TagNoTranslate));
    cxFMStep->hide();
    QLabel *label1 = label(windowtexts::FmFrequency);
    QLabel *label2 = label(windowtexts::SettingLabelOf(QStringLiteral("FmVolume")).label);
    QLabel *label3 = label(windowtexts::SettingLabelOf(QStringLiteral("FmStep")).label);
    label3->hide();
    // Hidden, but a screen reader's tree lists them too.
    label3->setBuddy(cxFMStep);
    label1->setBuddy(eRx);
    label2->setBuddy(cxFMVol);
    setFocusProxy(eRx);
    auto *infoGrid = new QGridLayout(tsInfo);
    infoGrid->addWidget(label1, 0, 0);
    infoGrid->addWidget(eRx, 0, 1);
    infoGrid->addWidget(label2, 1, 0);
    infoGrid->addWidget(cxFMVol, 1, 1);
    infoGrid->setColumnMinimumWidth(1, 110);
    infoGrid->setRowStretch(2, 1);
    infoGrid->setColumnStretch(2, 1);

    // "Memoney Channel": FM channels 1 to 10 and 11 to 20 side by side. The
    // column titles are the captions of two hidden labels, so they follow the
    // language while the grid itself is never translated.
    auto *tsChannel = new QWidget;
    tsChannel->setObjectName(QStringLiteral("tsChannel"));
    Label4 = label("Label4", QStringLiteral("No."));
    Label5 = label("Label5", QStringLiteral("Frequancy[MHz]"));
    Label4->hide();
    Label5->hide();
    gvData = new QTableWidget(GridRows, 4, tsChannel);
    gvData->setObjectName(QStringLiteral("gvData"));
    // The grid is the whole page: named as the page's tab.
    nameAfter(gvData, tsChannel);
    gvData->setProperty("tag", TagNoTranslate);
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setDefaultSectionSize(qMax(22, gvData->fontMetrics().height() + 6));
    gvData->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvData->horizontalHeader()->setHighlightSections(false);
    gvData->setSelectionMode(QAbstractItemView::SingleSelection);
    gvData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    m_cells = new FmCellDelegate(gvData);
    m_cells->committed = [this](int column, int row, const QString &text) { gvDataSetForeText(column, row, text); };
    gvData->setItemDelegate(m_cells);
    BuildGrid();
    auto *channelLayout = new QVBoxLayout(tsChannel);
    channelLayout->addWidget(gvData);

    pages->addTab(tsInfo, QStringLiteral("Information"));
    pages->addTab(tsChannel, QStringLiteral("Memoney Channel"));

    auto *content = new QVBoxLayout;
    content->addWidget(pages);
    layOut(nullptr, content, 0);

    connect(eRx, &QLineEdit::editingFinished, this, &TfFmFun::eRxPropertiesEditValueChanged);
    // A press on a frequency cell opens its editor at once.
    connect(gvData, &QTableWidget::cellPressed, this, [this](int row, int column) {
        if (isFrequencyColumn(column))
            gvData->editItem(gvData->item(row, column));
    });
}

TfFmFun::~TfFmFun()
{
    // An editor that has the focus commits while the widgets are torn down; by then
    // there is no window left to store it.
    m_cells->committed = nullptr;
    disconnect(eRx, nullptr, this, nullptr);
}

// Titles, channel numbers, widths and colours. The number columns look like the
// title row and cannot be edited.
void TfFmFun::BuildGrid()
{
    gvData->setHorizontalHeaderLabels({Label4->text(), Label5->text(), Label4->text(), Label5->text()});
    const QBrush face = palette().button();
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (!gvData->item(row, column))
                gvData->setItem(row, column, new QTableWidgetItem);
            QTableWidgetItem *cell = gvData->item(row, column);
            if (isFrequencyColumn(column)) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                continue;
            }
            cell->setText(QString::number(row + 1 + (column == 0 ? 0 : GridRows)));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setBackground(face);
            cell->setFlags(Qt::ItemIsEnabled);
        }
    }
    for (int column = 0; column < 4; ++column)
        gvData->setColumnWidth(column, ColumnWidths[column]);
    const int frame = 2 * gvData->frameWidth();
    gvData->setFixedSize(gvData->horizontalHeader()->length() + frame,
                         gvData->horizontalHeader()->sizeHint().height() + gvData->verticalHeader()->length() + frame);
}

void TfFmFun::LoadControls()
{
    const RadioImage &image = document().image();
    BuildGrid();
    eRx->setText(mhzText(DecodeFmChannel(image, imagemap::FmVfoIndex)));
    if (eRx->hasFocus())
        eRx->selectAll();
    SettingsForm::LoadControls();
    for (int i = 0; i < imagemap::FmChannelCount; ++i) {
        const double f = DecodeFmChannel(image, i);
        const int column = i < GridRows ? 1 : 3;
        gvData->item(i % GridRows, column)->setText(f > 0 ? mhzText(f) : QString());
    }
    FmEditBusy = false;
}

EditOutcome TfFmFun::storeFm(int index, const QString &text)
{
    EditOutcome outcome;
    document().changeSettings(EditName::inWindow(objectName()), [&](RadioImage &image) {
        outcome = EditFmChannel(image, index, text, EditRules::editors());
    }, this);
    return outcome;
}

void TfFmFun::gvDataSetForeText(int column, int row, const QString &typed)
{
    const EditOutcome outcome = storeFm(column == 1 ? row - 1 : column == 3 ? row + GridRows - 1 : 0, typed);
    gvData->item(row - 1, column)->setText(outcome.value);
    TellCorrection(m_context, outcome);
}

bool TfFmFun::eventFilter(QObject *watched, QEvent *event)
{
    // Escape takes back a frequency typed but not yet entered.
    if (watched == eRx && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && eRx->isModified()) {
        eRx->setText(mhzText(DecodeFmChannel(document().image(), imagemap::FmVfoIndex)));
        eRx->selectAll();
        return true;
    }
    return SettingsForm::eventFilter(watched, event);
}

void TfFmFun::eRxPropertiesEditValueChanged()
{
    // Enter on an untouched field is no change.
    if (FmEditBusy || !eRx->isModified())
        return;
    FmEditBusy = true;
    // An empty field goes back to the bottom of the band.
    const EditOutcome outcome = storeFm(imagemap::FmVfoIndex, eRx->text());
    eRx->setText(outcome.value);
    TellCorrection(m_context, outcome);
    FmEditBusy = false;
}
