#include "shell/statuspanels.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "image/imagedocument.h"
#include "link/backups.h"
#include "link/serialports.h"
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace {

const int PanelWidths[] = {50, 80, 120, 120, 120, 180, 100};

} // namespace

StatusPanels::StatusPanels(QMainWindow *window, const ImageDocument &document, const WindowContext &context)
    : QObject(window), m_window(window), m_document(document), m_context(context)
{
    lCom = new QLabel(QStringLiteral("Port: "), window);
    lCom->setObjectName(QStringLiteral("lCom"));
    lCom->hide();
    QStatusBar *bar = window->statusBar();
    for (int width : PanelWidths) {
        auto *panel = new QLabel(bar);
        panel->setMinimumWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(panel, width == PanelWidths[6] ? 1 : 0);
        m_panels.append(panel);
    }
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, [this] {
        m_panels[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    m_clock->start();
    // A backup that could not be written must not stop a clone, but the user should
    // know: the last panel, otherwise empty, tells it.
    Backups::setReporter([this](const QString &message) {
        m_panels[6]->setText(message);
        m_panels[6]->setToolTip(message);
    });
    // Another image may be of another model and band, and belong to another file.
    connect(&document, &ImageDocument::imageReplaced, this, &StatusPanels::update);
    connect(&document, &ImageDocument::fileNameChanged, this, &StatusPanels::update);
    connect(&document, &ImageDocument::modifiedChanged, window, &QWidget::setWindowModified);
}

StatusPanels::~StatusPanels()
{
    Backups::setReporter(nullptr);
}

void StatusPanels::update()
{
    m_panels[0]->clear();
    m_panels[1]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    m_panels[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    QString port = lCom->text() + m_context.settings.PortName;
    if (!SerialPortPresent(m_context.settings.PortName))
        port += QLatin1Char(' ') + m_context.texts.PortAbsent;
    m_panels[3]->setText(port);
    m_panels[4]->setText(m_document.image().ModelName);
    m_panels[5]->setText(m_document.image().BandText);
    QString caption = m_context.productName + m_context.versionText;
    QString file = QDir::toNativeSeparators(m_document.fileName());
    // "[*]" in a name is shown as it is, not taken for the mark.
    file.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (!file.isEmpty())
        caption += QStringLiteral(" [") + file + QLatin1Char(']');
    // Qt shows the mark of unsaved changes in place of "[*]".
    m_window->setWindowTitle(caption + QStringLiteral("[*]"));
    m_window->setWindowModified(m_document.isModified());
}
