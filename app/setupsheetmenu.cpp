// The main window's entries for taking the settings to the bench: the setup sheet
// on the "&File" menu and the one-line summary on the "&Edit" menu.

#include "settingsrecord.h"
#include "template.h"

#include "messagebox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

void TMainForm::CreateSheetMenus()
{
    // Above "&Exit", with a separator before it.
    SaveSheet1 = new QAction(QStringLiteral("Save Setup &Sheet..."), File1);
    SaveSheet1->setObjectName(QStringLiteral("SaveSheet1"));
    SaveSheet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PrintSheet1 = new QAction(QStringLiteral("&Print Setup Sheet..."), File1);
    PrintSheet1->setObjectName(QStringLiteral("PrintSheet1"));
    PrintSheet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->insertActions(Exit2, {SaveSheet1, PrintSheet1});
    File1->insertSeparator(Exit2);

    // Between "&File" and "&Help"; the group menus of the highlights go before
    // "&Help" later, so the bar reads File, Edit, Settings, Help.
    Edit1 = new QMenu(QStringLiteral("&Edit"), MainMenu1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MainMenu1->insertMenu(Help1->menuAction(), Edit1);
    CopySettings1 = Edit1->addAction(QStringLiteral("&Copy Settings"));
    CopySettings1->setObjectName(QStringLiteral("CopySettings1"));
    CopySettings1->setShortcut(QKeySequence::Copy);
}

void TMainForm::ConnectSheetHandlers()
{
    connect(SaveSheet1, &QAction::triggered, this, [this] { SaveSheet1Click(SaveSheet1); });
    connect(PrintSheet1, &QAction::triggered, this, [this] { PrintSheet1Click(PrintSheet1); });
    connect(CopySettings1, &QAction::triggered, this,
            [this] { CopySettings1Click(CopySettings1); });
}

void TMainForm::SaveSheet1Click(QObject *)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Save Setup Sheet"),
                       QDir(folder).filePath(CardName(*this) + QStringLiteral("-setup.pdf")),
                       QStringLiteral("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveSetupSheet(dialog.selectedFiles().constFirst());
}

bool TMainForm::SaveSetupSheet(const QString &path)
{
    const QString error =
        SaveSheetPdf(SettingsSheet(*this, QDate::currentDate()), path, DefaultSheetPageSize());
    if (error.isEmpty())
        return true;
    ShowMessageBox(SheetSaveMessage(path, error), windowTitle(), MB_OK | MB_ICONERROR);
    return false;
}

void TMainForm::PrintSheet1Click(QObject *)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(CardName(*this) + QStringLiteral(" setup sheet"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Setup Sheet"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintSheet(SettingsSheet(*this, QDate::currentDate()), printer);
}

void TMainForm::CopySettings1Click(QObject *)
{
    QGuiApplication::clipboard()->setText(SettingsSummary(*this));
}
