/*
 * Lets the user pick a language file. On each show, FormShow refills a visible combo of display
 * names and a hidden list of file base names at matching positions, then selects the saved index.
 * Ok compares the chosen position with the saved one. On a change, it stores the file name and
 * index in the context's settings, passes the index to SaveLanguageIndex, and sets the flag the
 * caller reads.
 */
#include "shell/languagedialog.h"
#include "widgets/windowcontext.h"
#include "core/settings.h"
#include "widgets/translateform.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfSetLanguage::TfSetLanguage(WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("Language File Setup"));

    auto *lbName = new QLabel(QStringLiteral("Language Mode: "), this);
    lbName->setObjectName(QStringLiteral("lbName"));
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    // The display names are already written in the current language.
    cbLanguage->setProperty("tag", TagNoTranslate);
    cbLanguage->setMinimumWidth(150);
    lbName->setBuddy(cbLanguage);

    // The language file base names, position for position with the display names.
    Language = new QListWidget(this);
    Language->setObjectName(QStringLiteral("Language"));
    Language->hide();

    auto *btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(lbName);
    row->addWidget(cbLanguage, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfSetLanguage::reject);
}

void TfSetLanguage::showEvent(QShowEvent *event)
{
    // Only shows made by the program refill the lists. A spontaneous show from the window system,
    // such as restoring from minimised, keeps the current choice.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfSetLanguage::FormShow()
{
    QStringList displayNames, fileNames;
    ListLanguages(m_context.settings.LanguageName, displayNames, fileNames);
    cbLanguage->clear();
    cbLanguage->addItems(displayNames);
    Language->clear();
    Language->addItems(fileNames);

    // Translation comes after the lists are filled. The combo is tagged out of it, so only the
    // captions change.
    m_context.translate(this, false);

    const int index = m_context.settings.LanguageIndex;
    // A saved index outside the list, for example 5 with three languages, leaves no selection
    // rather than a wrong one.
    cbLanguage->setCurrentIndex(index >= 0 && index < cbLanguage->count() ? index : -1);
    // Each showing starts unchanged, so a Cancel after an earlier Ok reports no change.
    m_changed = false;
}

void TfSetLanguage::btnOkClick()
{
    // Only a position that names a language file can become the language; with no
    // selection, or a display name the file list lacks, nothing changes.
    const int selected = cbLanguage->currentIndex();
    // Picking the language already in use counts as no change.
    if (selected >= 0 && selected < Language->count() && selected != m_context.settings.LanguageIndex) {
        const QString fileName = Language->item(selected)->text();
        if (!fileName.isEmpty()) {
            m_changed = true;
            m_context.settings.LanguageName = fileName;
            m_context.settings.LanguageIndex = selected;
            SaveLanguageIndex(selected);
        }
    }
    accept();
}
