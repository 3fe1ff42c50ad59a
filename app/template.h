#pragma once
// The main window of the GRD-KTX setup program: the photograph of the card with
// its highlight circles, the option panels and the menus.

#include "SetupCtrls.h"
#include "cardsettings.h"

#include <QMainWindow>
#include <QPrinterInfo>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPrinter;
class TWindowFit;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The outer size the window takes when it is not maximised.
    static constexpr QSize NormalOuterSize{831, 645};

    // Components, named as on the form.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *Exit2 = nullptr;
    QAction *SaveSheet1 = nullptr;
    QAction *PrintSheet1 = nullptr;
    QMenu *Edit1 = nullptr;
    QAction *CopySettings1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Howtousethisprogram1 = nullptr;
    QAction *TechnicalSupport1 = nullptr;
    QAction *About1 = nullptr;
    TBoardImage *BoardImage1 = nullptr;

    // Highlight circles on the card and the option panels their popups show.
    TBoardHighlight *BaseHighlight = nullptr;
    TBoardHighlight *IRQHighlight0 = nullptr;
    TBoardHighlight *IRQHighlight1 = nullptr;
    TBoardHighlight *EnableHighlight = nullptr;
    TRadioPanel *EnablePanel = nullptr;
    TRadioPanel *BasePanel = nullptr;
    TRadioPanel *IRQPanel = nullptr;

    // Relay enabling: the relay mode list and jumper JP3.
    TThreeJumper *EnableJumper = nullptr;
    QLabel *Label13 = nullptr;
    QComboBox *EnableBox = nullptr;
    // Base address: the edit box, the address switch and the feedback label.
    TBaseAddress *BaseBA = nullptr;
    QLabel *BaseFeedbackLabel = nullptr;
    QLineEdit *BaseEdit = nullptr;
    // Interrupt level: the list and the jumpers, made at the panel's first entry.
    QComboBox *IRQBox = nullptr;
    // Entry k (1 to 11) is the jumper of item k of IRQBox; entry 0 stays empty.
    std::array<TTwoJumper *, 12> IRQJumpers{};

    // Help and support: the header line, the help and support windows.
    TSetupSupporter *SetSup = nullptr;

    // The card's settings as the panels show them, kept in step by the handlers
    // below; a group whose panel has not yet been shown in its popup is not entered.
    TCardSettings *Settings = nullptr;

    // Handlers.
    void Exit2Click(QObject *sender);
    void Howtousethisprogram1Click(QObject *sender);
    void TechnicalSupport1Click(QObject *sender);
    void FormCreate(QObject *sender);
    void EnableBoxChange(QObject *sender);
    void EnableJumperClick(QObject *sender);
    void EnablePanelEnter(QObject *sender);
    void IRQPanelEnter(QObject *sender);
    void IRQJumperClick(QObject *sender);
    void IRQBoxChange(QObject *sender);
    void BaseEditChange(QObject *sender);
    void BaseBASwitchClick(QObject *sender);
    void SaveSheet1Click(QObject *sender);
    void PrintSheet1Click(QObject *sender);
    void CopySettings1Click(QObject *sender);
    void About1Click(QObject *sender);

    // Writes the setup sheet to `path`; a failure is shown in a message box that
    // names the reason and the path. True when the file was written.
    bool SaveSetupSheet(const QString &path);

    // Where the setup sheet goes unless the user chooses another file: the card's
    // name in the documents folder (or the home folder where there is none).
    QString DefaultSheetPath() const;
    // Whether this computer has a printer to print on; tests stand in for the
    // print system.
    std::function<bool()> PrintersInstalled = [] {
        return !QPrinterInfo::availablePrinterNames().isEmpty();
    };
    // What the user is told once a print job has been handed over (or has failed):
    // to a `file` when one is named, else to `printer`.
    static QString PrintJobMessage(bool failed, const QString &file, const QString &printer);
    // The program's name, version and purpose, and the Qt it runs on.
    QString AboutText() const;

    // Where the hints in the popups' status bars learn what this computer uses.
    // Files that cannot be read leave the hints to the standard PC/AT assignments.
    QString IoPortsPath = QStringLiteral("/proc/ioports");
    QString InterruptsPath = QStringLiteral("/proc/interrupts");
    // What this computer reports in use, read once and again whenever a popup shows.
    const TComputerResources &Computer();

    // The client area: controls placed on the window are its children.
    QWidget *Client() const { return centralWidget(); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateComponents();
    void CreateHighlightsAndPanels();
    void CreateOptionControls();
    void CreateSupporter();
    void CreateSheetMenus();
    void ConnectSheetHandlers();
    void ConnectHandlers();
    void ConnectOptionHandlers();
    // Names for assistive technology and the keyboard's Tab order in the panels.
    void SetUpAccessibility();
    void SetUpIRQJumperAccessibility();
    void ReportBaseFeedback();
    // Says that a print job was handed over, and where, or that it failed.
    void ReportPrintJob(const QPrinter &printer);

    // One line about the setting shown, in the status bar of the panel's popup.
    void ShowBaseHint();
    void ShowIRQHint();
    void ShowEnableHint();
    // The settings model takes what a group's panel shows, once the panel is in its
    // popup.
    void SyncBaseSetting();
    void SyncIRQSetting();
    void SyncEnableSetting();

    std::optional<TComputerResources> FComputer;
    TWindowFit *FWindowFit = nullptr;
};
