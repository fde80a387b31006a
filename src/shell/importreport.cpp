/*
 * A confirmation dialog for an import plan. The constructor fills its labels from texts kept in a
 * hidden list, where the language file can translate them. listChannels then applies the plan to a
 * copy of the image and lists, for each channel the import writes, its contents before and after.
 * Toggling the clear-others box reruns that preview, and the caller reads clearOthers after Ok. A
 * JSON import shows a note on the other parts it takes; a CSV import shows the skipped lines and
 * the check box instead.
 */
#include "shell/importreport.h"
#include "widgets/hiddentexts.h"
#include "widgets/listingtable.h"
#include "widgets/windowcontext.h"
#include "image/channelcodec.h"
#include "image/numbers.h"
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// What a memory channel holds, as the grid shows it: RX, TX where it differs, the name.
QString channelContent(const RadioImage &image, int n, const QString &empty)
{
    // An empty slot and a slot that fails to decode both show the given word.
    TChannel c;
    if (IsChannelEmpty(image, n) || !DecodeChannel(image, n, c))
        return empty;
    QString text = mhzText(c.RxFrequency);
    // The texts are compared, not the numbers, so two frequencies with the same text show once.
    // Different RX and TX show as RX, " / ", TX, then two spaces and the trimmed name.
    if (mhzText(c.TxFrequency) != text)
        text += QStringLiteral(" / ") + mhzText(c.TxFrequency);
    const QString name = c.Name.trimmed();
    if (!name.isEmpty())
        text += QStringLiteral("  ") + name;
    return text;
}

} // namespace

TfImportReport::TfImportReport(const ImportPlan &plan, const RadioImage &image, const QString &file,
                               const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_plan(plan),
      m_image(image)
{
    setObjectName(QStringLiteral("fImportReport"));
    setWindowTitle(QStringLiteral("Import Channels"));

    // The texts that take values, kept where the language file can translate them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // Each item's position is its Text value, so adding or moving one shifts every index after it.
    lbTexts->addItems({QStringLiteral("Channels to import: %1"), QStringLiteral("Skipped lines: %1"),
                       QStringLiteral("line %1: %2"),
                       QStringLiteral("The frequency-mode channel, the FM channels, the settings and the serial "
                                      "number are taken from the file as well.")});
    for (int r = 0; r < CsvSkip::ReasonCount; ++r)
        lbTexts->addItem(CsvSkipFormat(CsvSkip::Reason(r)));
    lbTexts->addItem(QStringLiteral("empty"));
    lbTexts->hide();

    auto *lbFile = new QLabel(QDir::toNativeSeparators(file), this);
    lbFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *lbCount = new QLabel(this);
    gvChannels = NewListingTable(this, QStringLiteral("gvChannels"),
                                 {QStringLiteral("Channel"), QStringLiteral("Now"), QStringLiteral("After import")});
    gvChannels->horizontalHeader()->setStretchLastSection(true);
    gvChannels->setColumnWidth(0, 70);
    gvChannels->setColumnWidth(1, 200);
    auto *lbParts = new QLabel(this);
    lbParts->setWordWrap(true);
    auto *lbSkipped = new QLabel(this);
    auto *lwSkipped = new QListWidget(this);
    // Skipped file lines are shown as read, so translation leaves this list alone.
    lwSkipped->setProperty("tag", TagNoTranslate);
    cxClearOthers = new QCheckBox(QStringLiteral("Clear all other channels first"), this);
    cxClearOthers->setObjectName(QStringLiteral("cxClearOthers"));
    auto *btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // Translation runs before any text is read back from lbTexts, so the values filled in below
    // use the translated forms.
    context.translate(this, true);

    m_csv = plan.format == InterchangeFormat::Csv;
    const bool csv = m_csv;
    lbCount->setText(text(ChannelsText).arg(plan.channelCount()));
    gvChannels->setAccessibleName(lbCount->text());
    listChannels();
    lbParts->setText(text(JsonPartsText));
    lbParts->setVisible(!csv);
    cxClearOthers->setVisible(csv);
    lbSkipped->setText(text(SkippedText).arg(plan.csv.skipped.size()));
    for (const CsvSkip &skip : plan.csv.skipped)
        lwSkipped->addItem(CsvSkipText(skip, text(LineText), text(FirstReasonText + skip.reason)));
    lbSkipped->setVisible(csv);
    // The list shows only when a CSV file had skipped lines, and the dialog's height below follows
    // that.
    lwSkipped->setVisible(csv && !plan.csv.skipped.isEmpty());
    lwSkipped->setAccessibleName(lbSkipped->text());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbFile);
    layout->addWidget(lbCount);
    layout->addWidget(gvChannels, 2);
    layout->addWidget(lbParts);
    layout->addWidget(lbSkipped);
    layout->addWidget(lwSkipped, 1);
    layout->addWidget(cxClearOthers);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(560, lwSkipped->isVisibleTo(this) ? 520 : 400);

    // Toggling the box rebuilds the table with the box's new state.
    connect(cxClearOthers, &QCheckBox::toggled, this, &TfImportReport::listChannels);
    connect(btnOk, &QPushButton::clicked, this, &TfImportReport::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfImportReport::reject);
}

bool TfImportReport::clearOthers() const
{
    // Always false for a JSON plan, whatever the hidden box holds.
    return m_csv && cxClearOthers->isChecked();
}

QString TfImportReport::text(int index) const
{
    return HiddenText(lbTexts, index);
}

void TfImportReport::listChannels()
{
    // The preview makes the same ApplyImport call the import command makes later, but on a copy;
    // m_image stays as it was.
    RadioImage after = m_image;
    ApplyImport(after, m_plan, clearOthers());
    const QString empty = text(EmptyText);
    // The rows are rebuilt from scratch on every call.
    gvChannels->setRowCount(0);
    for (const int n : ChannelsImportWrites(m_plan, m_image, after)) {
        const int row = gvChannels->rowCount();
        gvChannels->insertRow(row);
        // The cells are the channel number, its content in the current image, and its content in
        // the copy.
        const QStringList cells{QString::number(n), channelContent(m_image, n, empty), channelContent(after, n, empty)};
        for (int c = 0; c < cells.size(); ++c)
            gvChannels->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}
