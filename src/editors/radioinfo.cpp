#include "editors/radioinfo.h"
#include "widgets/windowcontext.h"
#include "report/windowtexts.h"
#include "image/channeledits.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "widgets/translateform.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Letters typed into the serial number are taken as capitals.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// A field that shows a value the user cannot change, on the window's background.
void makeReadOnly(QLineEdit *field)
{
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}

} // namespace

TfInfoMsg::TfInfoMsg(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::InfoWindow.name, QLatin1String(windowtexts::InfoWindow.caption), document, context)
{
    const auto field = [this](const char *name) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        f->setMinimumWidth(200);
        makeReadOnly(f);
        return f;
    };
    cxModel = field("cxModel");
    cxFreq = field("cxFreq");
    cxSerial = field("cxSerial");
    cxSerial->setMaxLength(imagemap::SerialNumberSize);
    cxSerial->setValidator(new UpperCase(cxSerial));
    // The field always holds 16 characters, so typing only gets in over a selection.
    selectAllOnEntry(cxSerial);
    cxRadioTime = field("cxRadioTime");

    QLabel *Label1 = label(windowtexts::InfoModel);
    QLabel *Label2 = label(windowtexts::InfoBand);
    QLabel *Label3 = label(windowtexts::InfoSerial);
    QLabel *label4 = label(windowtexts::InfoWriteTime);
    setFocusProxy(cxSerial);

    auto *grid = new QGridLayout;
    const QList<QPair<QLabel *, QLineEdit *>> rows{
        {Label1, cxModel}, {Label2, cxFreq}, {Label3, cxSerial}, {label4, cxRadioTime}};
    for (int r = 0; r < rows.size(); ++r) {
        // The read-only fields are reached with Tab too: a screen reader names each by its label.
        rows[r].first->setBuddy(rows[r].second);
        grid->addWidget(rows[r].first, r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }

    // The window has an Ok button that it never shows.
    auto *btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->hide();

    layOut(nullptr, grid);

    // Every keystroke rewrites the whole serial number.
    connect(cxSerial, &QLineEdit::textChanged, this, &TfInfoMsg::StoreSerial);
    // The keys of one entry are one step to undo.
    connect(cxSerial, &QLineEdit::editingFinished, this, [this] { this->document().endTyping(); });
}

void TfInfoMsg::LoadControls()
{
    const RadioImage &image = document().image();
    const QSignalBlocker filling(cxSerial);
    cxModel->setText(image.ModelName);
    cxFreq->setText(image.BandText);
    if (m_context.serialEditable) {
        cxSerial->setReadOnly(false);
        cxSerial->setPalette(QPalette());
    }
    cxSerial->setText(DecodeSerialNumber(image));
    if (cxSerial->hasFocus())
        cxSerial->selectAll();
    cxRadioTime->setText(DecodeWriteTime(image));
}

void TfInfoMsg::StoreSerial()
{
    if (!m_context.serialEditable)
        return;
    const QString serial = cxSerial->text();
    document().changeSettings(EditName::inWindow(objectName()).typed(), [&serial](RadioImage &image) {
        EditSerialNumber(image, serial, EditRules::editors());
    }, this);
}
