#pragma once
// What an import would do, shown before the image changes: the channels it sets,
// each with what it holds now and what it will hold (so that a channel the import
// overwrites is seen before Ok), the lines it leaves out and why, and for a CSV file
// whether the other channels are emptied first. Ok goes ahead, Cancel changes nothing.
#include "image/interchange.h"
#include "image/radioimage.h"
#include "widgets/windowwords.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QTableWidget;
class WindowContext;

class TfImportReport : public QDialog
{
    Q_OBJECT
public:
    // image: what the import would change.
    TfImportReport(const ImportPlan &plan, const RadioImage &image, const QString &file, const WindowContext &context,
                   QWidget *parent = nullptr);

    bool clearOthers() const;

    // Positions of the texts in the hidden list lbTexts; the skip reasons follow them
    // in the order of CsvSkip::Reason, and the texts after them.
    enum Text { ChannelsText, SkippedText, LineText, JsonPartsText, FirstReasonText = ImportReportReasonsFrom,
                EmptyText = ImportReportReasonsFrom + CsvSkip::ReasonCount };

private:
    QString text(int index) const;
    // The channels the import writes, now and after it (as cxClearOthers says).
    void listChannels();

    const ImportPlan m_plan;
    const RadioImage m_image;
    bool m_csv = false;
    QListWidget *lbTexts = nullptr;
    QTableWidget *gvChannels = nullptr;
    QCheckBox *cxClearOthers = nullptr;
};
