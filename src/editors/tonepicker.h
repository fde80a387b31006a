#pragma once
// The dialog in which the user picks a CTCSS tone or a DCS code from tables.
#include <QDialog>

class WindowContext;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QTableWidget;

class TfToneOption : public QDialog
{
    Q_OBJECT
public:
    explicit TfToneOption(const WindowContext &context, QWidget *parent = nullptr);

    // The picked tone's text, empty when nothing was picked.
    QString result() const { return m_result; }

    // Runs the dialog modally and returns the picked text (empty: nothing picked).
    // The current code is the field's tone when the table has it.
    static QString pick(const WindowContext &context, QWidget *parent, const QString &current = QString());

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int CtcssGroups = 5, CtcssRows = 9;
    static constexpr int DcsGroups = 8, DcsRows = 11;

    void FormShow();
    void fillCtcssGrid();
    void fillDcsGrid(QTableWidget *grid, const QString &suffix);
    void rCTCSSClick(QRadioButton *clicked);
    void gridDblClick(QTableWidget *grid, int row, int column);
    // The keyboard: the field's tone made current, a move from code to code, and
    // the pick of the current code.
    void showCurrent(const QString &tone);
    QTableWidget *shownGrid() const;
    void moveCurrent(QTableWidget *grid, int key);
    void pickCurrent();

    QString m_current;

    QRadioButton *rCTCSS = nullptr;
    QRadioButton *rDCSN = nullptr;
    QRadioButton *rDCSI = nullptr;
    QListWidget *lbSel = nullptr;
    QListWidget *lbValue = nullptr;
    QGroupBox *gbList = nullptr;
    QTableWidget *gvCtcss = nullptr;
    QTableWidget *gvDcsN = nullptr;
    QTableWidget *gvDcsI = nullptr;
    QString m_result;
    const WindowContext &m_context;
};
