/*
 * Builds a fixed-size about box whose labels and memo hold only numbered placeholders until the
 * box is first shown. On that first show, FormShow loads the icon, translates the box from the
 * language file, sets the title, fills the memo from three hidden labels and appends the version
 * to Label2. Any mouse press, whether on the box or on a child it filters, closes the box through
 * reject.
 */
#include "shell/aboutbox.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "widgets/translateform.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

// The icon lives in the user-interface library, which is linked statically.
static void initAboutResources()
{
    Q_INIT_RESOURCE(ze4k);
}

TfFrmAbout::TfFrmAbout(const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    initAboutResources();
    setObjectName(QStringLiteral("fFrmAbout"));
    QFont boxFont(QStringLiteral("SimSun"));
    boxFont.setPixelSize(13);
    setFont(boxFont);

    // Each label has the box as its event filter, so a press on the label reaches eventFilter and
    // closes the box.
    const auto label = [this](const char *name, const char *placeholder, QWidget *owner) {
        auto *l = new QLabel(QLatin1String(placeholder), owner);
        l->setObjectName(QLatin1String(name));
        l->installEventFilter(this);
        return l;
    };

    ImApp = new QLabel(this);
    ImApp->setObjectName(QStringLiteral("ImApp"));
    ImApp->setFixedSize(32, 32);
    ImApp->installEventFilter(this);

    // Every wording is a placeholder that the language file replaces.
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(label("Label1", "1", this));
    // Label2 is kept as a member because FormShow appends the version to its translated caption.
    lines->addWidget(Label2 = label("Label2", "2", this));
    lines->addWidget(label("Label3", "3", this));
    lines->addWidget(label("Label8", "4", this));
    lines->addWidget(label("Label4", "5", this));
    lines->addWidget(label("Label9", "6", this));
    lines->addStretch();

    // Never shown: only the source of the memo's text.
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->installEventFilter(this);
    // These three labels are kept as members because FormShow reads their translated texts into
    // the memo.
    Label5 = label("Label5", "7", panel);
    Label6 = label("Label6", "8", panel);
    Label7 = label("Label7", "9", panel);
    auto *panelLines = new QVBoxLayout(panel);
    panelLines->addWidget(Label5);
    panelLines->addWidget(Label6);
    panelLines->addWidget(Label7);
    panel->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumWidth(330);
    Memo1->setFixedHeight(100);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(ImApp, 0, Qt::AlignTop);
    top->addLayout(lines, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(top);
    layout->addWidget(panel);
    layout->addSpacing(8);
    layout->addWidget(Memo1);
    // With SetFixedSize, the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfFrmAbout::showEvent(QShowEvent *event)
{
    // Once per box: the version is appended to a caption.
    if (!event->spontaneous() && !m_filled) {
        m_filled = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfFrmAbout::FormShow()
{
    ImApp->setPixmap(QIcon(QStringLiteral(":/icons/app.svg")).pixmap(32, 32));
    // The placeholders mean nothing, so the box is translated whatever the language index.
    TranslateForm(this, m_context.settings.LanguageName, false);
    setWindowTitle(m_context.productName + m_context.versionText);
    nameAfter(Memo1, this);
    // The memo reads: Label5, a line break, Label6, a blank line, then Label7.
    Memo1->setPlainText(Label5->text() + QLatin1Char('\n') + Label6->text() + QStringLiteral("\n\n")
                        + Label7->text());
    Label2->setText(Label2->text() + m_context.versionText);
}

// A click anywhere closes the box; it has no buttons.
void TfFrmAbout::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    reject();
}

bool TfFrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the press, so the child does nothing else with it. All other events
    // go to the base class.
    if (event->type() == QEvent::MouseButtonPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
