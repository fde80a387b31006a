#include "editors/differenceswindow.h"
#include "core/appstate.h"
#include "core/formtexts.h"
#include "core/langtexts.h"
#include "image/channelcodec.h"
#include "image/imagemap.h"
#include "image/tones.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace windowtexts;

namespace {

QString languageOfWindows()
{
    return AppState.LanguageIndex > 0 ? AppState.LanguageName : QString();
}

QString captionOf(const TextOf &window, const TextOf &label)
{
    return FormTexts(languageOfWindows(), window.name).caption(label.name, QLatin1String(label.caption));
}

QString windowCaption(const TextOf &window)
{
    return FormTexts(languageOfWindows(), window.name).windowCaption(QLatin1String(window.caption));
}

// The grid column of a channel field, -1 for the fields the grid does not show.
int gridColumnOf(int field)
{
    static const int Columns[] = {1, 2, -1, -1, 4, 5, 3, 11, 7, 6, 9, 10, 8, 13, 12, -1};
    return field >= 0 && field < int(std::size(Columns)) ? Columns[field] : -1;
}

// The grid's list for a channel field's values, -1 for fields shown as they are.
int gridListOf(int field)
{
    switch (field) {
    case FieldTxStop:
    case FieldVox: return YesNo;
    case FieldTxPower: return Power;
    case FieldBandwidth: return Bandwidth;
    case FieldScanDelete: return Scan;
    case FieldCompander:
    case FieldScrambler: return Have;
    case FieldBusyLock: return BusyLock;
    case FieldEpilogue: return Epilogue;
    default: return -1;
    }
}

// Items and values in the words the windows use, in their language.
class Wording
{
public:
    Wording() : m_grid(languageOfWindows(), GridWindow.name)
    {
        m_titles = m_grid.items(GridColumns, GridColumnDefinitions());
    }

    QString fieldTitle(int field) const
    {
        const int column = gridColumnOf(field);
        if (column >= 0)
            return m_titles.value(column);
        if (field == FieldOffset)
            return captionOf(FreqWindow, FreqOffset);
        if (field == FieldDuplex)
            return captionOf(FreqWindow, FreqDuplex);
        return captionOf(EditorWindow, EditorVox);
    }

    QString fieldValue(const ImageDifference &d, const QString &value) const
    {
        if (d.field == FieldDuplex)
            return FormTexts(languageOfWindows(), FreqWindow.name)
                .items(FreqDuplexList.name, FreqDuplexList.items)
                .value(value.toInt(), value);
        const int list = gridListOf(d.field);
        if (list < 0)
            return value;
        const ListOf &of = GridLists().at(list);
        return m_grid.items(of.name, of.items, of.tag).value(value.toInt(), value);
    }

private:
    FormTexts m_grid;
    QStringList m_titles;
};

} // namespace

TfDiff::TfDiff(const QList<ImageDifference> &differences, Other other, const QString &where, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fDiff"));
    setWindowTitle(QStringLiteral("Differences"));

    // The texts that take values, kept where the language file can translate them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    lbTexts->addItems({QStringLiteral("This image and the other agree: no differences."),
                       QStringLiteral("Differences: %1"), QStringLiteral("empty"), QStringLiteral("in use"),
                       QStringLiteral("FM channel %1"), QStringLiteral("Byte %1"),
                       QStringLiteral("Compared with the file %1"), QStringLiteral("Compared with the radio on %1"),
                       QStringLiteral("Frequency-mode channel")});
    lbTexts->hide();

    lbOther = new QLabel(this);
    lbOther->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbResult = new QLabel(this);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    gvDiff = new QTableWidget(0, 3, this);
    gvDiff->setObjectName(QStringLiteral("gvDiff"));
    gvDiff->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("This image"), QStringLiteral("Other")});
    gvDiff->verticalHeader()->hide();
    gvDiff->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvDiff->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvDiff->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gvDiff->setWordWrap(false);
    gvDiff->setColumnWidth(1, 150);
    gvDiff->setColumnWidth(2, 150);
    auto *btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    if (AppState.LanguageIndex > 0)
        TranslateForm(this, AppState.LanguageName, true);
    lbOther->setText(text(other == File ? FileText : RadioText).arg(QDir::toNativeSeparators(where)));
    fill(differences);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbOther);
    layout->addWidget(lbResult);
    layout->addWidget(gvDiff, 1);
    layout->addLayout(buttons);
    gvDiff->setVisible(!differences.isEmpty());
    resize(600, differences.isEmpty() ? sizeHint().height() : 420);

    connect(btnClose, &QPushButton::clicked, this, &TfDiff::accept);
}

QString TfDiff::text(int index) const
{
    const QListWidgetItem *item = lbTexts->item(index);
    return item ? item->text() : QString();
}

void TfDiff::fill(const QList<ImageDifference> &differences)
{
    const Wording words;
    const QString channel = LangTexts.Channel;
    const auto place = [&](int n) {
        return n == imagemap::VfoChannelNumber ? text(FreqChannelText) : channel + QLatin1Char(' ') + QString::number(n);
    };
    const auto used = [this](const QString &value) {
        return value == QLatin1String("empty") ? text(EmptyText) : text(InUseText);
    };
    int rows = 0;
    for (const ImageDifference &d : differences) {
        QString item, a = d.a, b = d.b;
        switch (d.kind) {
        case ImageDifference::Model: item = captionOf(InfoWindow, InfoModel); break;
        case ImageDifference::Band: item = captionOf(InfoWindow, InfoBand); break;
        case ImageDifference::SerialNumber: item = captionOf(InfoWindow, InfoSerial); break;
        case ImageDifference::WriteTime: item = captionOf(InfoWindow, InfoWriteTime); break;
        case ImageDifference::ChannelUse:
            item = place(d.channel);
            a = used(d.a);
            b = used(d.b);
            break;
        case ImageDifference::ChannelField:
            // A tone that changed is one row; only its index: the code listed twice.
            if (d.toneIndex) {
                const bool textRowToo = std::any_of(differences.begin(), differences.end(), [&d](const ImageDifference &o) {
                    return o.kind == ImageDifference::ChannelField && o.channel == d.channel && o.field == d.field
                           && !o.toneIndex;
                });
                if (textRowToo)
                    continue;
                a = ToneText(d.a.toInt()) + QStringLiteral(" (") + d.a + QLatin1Char(')');
                b = ToneText(d.b.toInt()) + QStringLiteral(" (") + d.b + QLatin1Char(')');
            } else {
                a = words.fieldValue(d, d.a);
                b = words.fieldValue(d, d.b);
            }
            item = place(d.channel) + QStringLiteral(" - ") + words.fieldTitle(d.field);
            break;
        case ImageDifference::FmUse:
            item = text(FmChannelText).arg(d.channel);
            a = used(d.a);
            b = used(d.b);
            break;
        case ImageDifference::FmChannel: item = text(FmChannelText).arg(d.channel); break;
        case ImageDifference::FmVfo: item = windowCaption(FmWindow) + QStringLiteral(" - ") + captionOf(FmWindow, FmFrequency); break;
        case ImageDifference::Setting: {
            const SettingLabel &l = SettingLabelOf(d.name);
            item = *l.window.name ? windowCaption(l.window) + QStringLiteral(" - ") + captionOf(l.window, l.label) : d.name;
            break;
        }
        case ImageDifference::Byte: item = text(ByteText).arg(d.channel); break;
        }
        gvDiff->insertRow(rows);
        const QStringList cells{item, a, b};
        for (int c = 0; c < 3; ++c)
            gvDiff->setItem(rows, c, new QTableWidgetItem(cells[c]));
        ++rows;
    }
    lbResult->setText(differences.isEmpty() ? text(AgreeText) : text(DifferText).arg(rows));
}
