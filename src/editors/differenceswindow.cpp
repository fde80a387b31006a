/*
 * Builds the differences dialog: the constructor makes a hidden list of translatable texts, a line
 * naming the other image, a result line and a three-column table, translates the window through
 * the context, then fill turns each ImageDifference into one table row. text reads a string back
 * from the hidden list by its Text position, so the order of the strings added there must match
 * that enum. fill leaves some differences out (a channel's offset or direction beside its
 * frequency rows, a tone's index beside its text row), so the count it shows is the rows it added,
 * not the list's size.
 */
#include "editors/differenceswindow.h"
#include "widgets/hiddentexts.h"
#include "widgets/listingtable.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "image/channelcodec.h"
#include "image/imagemap.h"
#include "image/tones.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include "widgets/windowwords.h"
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace windowtexts;

TfDiff::TfDiff(const QList<ImageDifference> &differences, Other other, const QString &where,
               const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fDiff"));
    setWindowTitle(QStringLiteral("Differences"));

    // The texts that take values, kept where the language file can translate them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // Ten strings, one per Text value from AgreeText to ScanChannelsText, in the enum's order;
    // inserting or moving one shifts every text the dialog reads.
    lbTexts->addItems({QStringLiteral("This image and the other agree: no differences."),
                       QStringLiteral("Differences: %1"), QStringLiteral("empty"), QStringLiteral("in use"),
                       QStringLiteral("FM channel %1"), QStringLiteral("Byte %1"),
                       QStringLiteral("Compared with the file %1"), QStringLiteral("Compared with the radio on %1"),
                       QStringLiteral("Frequency-mode channel"), QStringLiteral("%1: channels %2-%3")});
    // Never shown: the list only holds the texts.
    lbTexts->hide();

    lbOther = new QLabel(this);
    lbOther->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbResult = new QLabel(this);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    gvDiff = NewListingTable(this, QStringLiteral("gvDiff"),
                             {QStringLiteral("Item"), QStringLiteral("This image"), QStringLiteral("Other")});
    gvDiff->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gvDiff->setColumnWidth(1, 150);
    gvDiff->setColumnWidth(2, 150);
    auto *btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    // Translation comes before lbOther and the table are filled, so every text read through text()
    // is already in the window's language.
    m_context.translate(this, true);
    // The file path or port is shown with the platform's separators, e.g. a path written with "/"
    // shows with "\" on Windows.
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
    // With no differences the table is hidden and the height is the layout's own, leaving the two
    // lines and the Close button.
    gvDiff->setVisible(!differences.isEmpty());
    resize(600, differences.isEmpty() ? sizeHint().height() : 420);

    connect(btnClose, &QPushButton::clicked, this, &TfDiff::accept);
}

QString TfDiff::text(int index) const
{
    return HiddenText(lbTexts, index);
}

void TfDiff::fill(const QList<ImageDifference> &differences)
{
    const QString language = m_context.windowsLanguage();
    const ChannelFieldWords words(language);
    const QString channel = m_context.texts.Channel;
    const auto place = [&](int n) {
        // The frequency-mode channel has its own name; any other number becomes the translated
        // word for channel plus the number, e.g. 5 gives "Channel 5".
        return n == imagemap::VfoChannelNumber ? text(FreqChannelText) : channel + QLatin1Char(' ') + QString::number(n);
    };
    const auto used = [this](const QString &value) {
        // Any value other than "empty" is shown as in use.
        return value == QLatin1String("empty") ? text(EmptyText) : text(InUseText);
    };
    // The offset and direction of a memory channel store its TX: a channel whose RX or
    // TX is listed needs neither.
    const auto storesTx = [](const ImageDifference &d) {
        return d.channel != imagemap::VfoChannelNumber && (d.field == FieldOffset || d.field == FieldDuplex);
    };
    // True when the same channel also has an RX or TX frequency difference in the list.
    const auto frequencyRowToo = [&differences](const ImageDifference &d) {
        return std::any_of(differences.begin(), differences.end(), [&d](const ImageDifference &o) {
            return o.kind == ImageDifference::ChannelField && o.channel == d.channel
                   && (o.field == FieldRxFrequency || o.field == FieldTxFrequency);
        });
    };
    // Counts the rows added, which is what the result line reports.
    int rows = 0;
    for (const ImageDifference &d : differences) {
        QString item, a = d.a, b = d.b;
        switch (d.kind) {
        case ImageDifference::Model: item = LabelCaption(language, InfoWindow, InfoModel); break;
        case ImageDifference::Band: item = LabelCaption(language, InfoWindow, InfoBand); break;
        case ImageDifference::SerialNumber: item = LabelCaption(language, InfoWindow, InfoSerial); break;
        case ImageDifference::WriteTime: item = LabelCaption(language, InfoWindow, InfoWriteTime); break;
        case ImageDifference::ChannelUse:
            item = place(d.channel);
            a = used(d.a);
            b = used(d.b);
            break;
        case ImageDifference::ChannelField:
            // A tone that changed is one row; only its index: the code listed twice.
            if (storesTx(d) && frequencyRowToo(d))
                continue;
            // An index entry is dropped when the same channel and field also have an entry without
            // an index; otherwise each side shows the tone's name followed by its code, e.g. code
            // 12 as the name and " (12)".
            if (d.toneIndex) {
                const bool textRowToo = std::any_of(differences.begin(), differences.end(), [&d](const ImageDifference &o) {
                    return o.kind == ImageDifference::ChannelField && o.channel == d.channel && o.field == d.field
                           && !o.toneIndex;
                });
                if (textRowToo)
                    continue;
                a = words.tone(d.a.toInt()) + QStringLiteral(" (") + d.a + QLatin1Char(')');
                b = words.tone(d.b.toInt()) + QStringLiteral(" (") + d.b + QLatin1Char(')');
            } else {
                a = words.value(d.field, d.a);
                b = words.value(d.field, d.b);
            }
            // E.g. "Channel 5 - RX Frequency".
            item = place(d.channel) + QStringLiteral(" - ") + words.title(d.field);
            break;
        case ImageDifference::FmUse:
            item = text(FmChannelText).arg(d.channel);
            a = used(d.a);
            b = used(d.b);
            break;
        case ImageDifference::FmChannel: item = text(FmChannelText).arg(d.channel); break;
        case ImageDifference::FmVfo: item = WindowCaption(language, FmWindow) + QStringLiteral(" - ") + LabelCaption(language, FmWindow, FmFrequency); break;
        case ImageDifference::Setting: {
            const SettingLabel &l = SettingLabelOf(d.name);
            // When the setting's label belongs to a window with an empty name, the setting's own
            // name stands in the Item column.
            item = *l.window.name ? WindowCaption(language, l.window) + QStringLiteral(" - ") + LabelCaption(language, l.window, l.label) : d.name;
            break;
        }
        case ImageDifference::Byte: {
            const imagemap::ChannelRange scan = imagemap::scanByteChannels(d.channel);
            // A nonzero first channel means the byte belongs to the scan list; the row then names
            // the field and the channel range it holds instead of the byte number kept in
            // d.channel.
            if (scan.first) {
                item = text(ScanChannelsText).arg(words.title(FieldScanDelete)).arg(scan.first).arg(scan.last);
            } else {
                item = text(ByteText).arg(d.channel);
            }
            break;
        }
        }
        // Rows are appended at the count, so they keep the order of the differences.
        gvDiff->insertRow(rows);
        const QStringList cells{item, a, b};
        for (int c = 0; c < 3; ++c)
            gvDiff->setItem(rows, c, new QTableWidgetItem(cells[c]));
        ++rows;
    }
    // E.g. three differences, one being an offset beside that channel's TX frequency, give
    // "Differences: 2".
    lbResult->setText(differences.isEmpty() ? text(AgreeText) : text(DifferText).arg(rows));
}
