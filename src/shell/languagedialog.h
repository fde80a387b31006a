#pragma once
// The dialog that chooses which language file is in use.
#include <QDialog>

class QComboBox;
class QListWidget;
class WindowContext;

class TfSetLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit TfSetLanguage(WindowContext &context, QWidget *parent = nullptr);

    // True after "Ok" with another language than the current one; the language name
    // and index of the context's settings then hold the new language.
    bool LanguageChanged() const { return m_changed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOkClick();

    WindowContext &m_context;
    bool m_changed = false;
    QComboBox *cbLanguage = nullptr;
    QListWidget *Language = nullptr;
};
