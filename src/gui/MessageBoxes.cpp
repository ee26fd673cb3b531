/*
 * Puts the core's prompts on the screen as modal Qt boxes, or hands them to an installed script
 * that logs and answers them without a box. The four box methods try Scripted first and build a
 * real box only when it returns false. Three of them share ShowBox, while AskQuestion builds its
 * own box because its captions come from the caller. The script pointer is one for the whole
 * program, so it applies to every MessageBoxes object.
 */
#include "gui/MessageBoxes.h"

#include "app/TextCatalogue.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace tiefensang {

namespace {

// Not owned: whoever installs a script keeps it alive until it is replaced or removed. Null means
// real boxes.
MessageBoxScript* g_script = nullptr;

// The core ends lines inside a message with CR LF; a Qt label breaks at LF alone.
QString DisplayText(const std::string& text) {
    QString display = QString::fromStdString(text);
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return display;
}

// The boxes' titles, as the core's prompts name them, in the program's language.
constexpr const char* kErrorTitle = Catalogued("Error");
constexpr const char* kInformationTitle = Catalogued("Information");
constexpr const char* kQuestionTitle = "Tiefensang";

QString Title(const char* english) {
    return QString::fromStdString(Tr(english));
}

// Returns true when the script has taken the box. The entry is logged before OnBox runs and the
// answer is read after it, so OnBox can still queue one, but it must leave the script installed.
// Messages pass no answer pointer and use up no answer: with Answers holding true and false, the
// first question gets Yes, the second No, and a third No because the queue is empty.
bool Scripted(const std::string& entry, bool* answer = nullptr) {
    if (g_script == nullptr) {
        return false;
    }
    g_script->Log.push_back(entry);
    if (g_script->OnBox) {
        g_script->OnBox();
    }
    if (answer != nullptr) {
        *answer = !g_script->Answers.empty() && g_script->Answers.front();
        if (!g_script->Answers.empty()) {
            g_script->Answers.pop_front();
        }
    }
    return true;
}

// Blocks in exec() until the box is closed and returns the standard button chosen. The default
// button is also the escape button, so Esc on a Yes/No question counts as No.
int ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const std::string& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    // Before the main window is first shown, a box stands over the options dialog instead.
    QWidget* over = owner != nullptr && owner->isVisible() ? owner : QApplication::activeModalWidget();
    QMessageBox box(icon, title, DisplayText(text), buttons, over);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(defaultButton);
    // The buttons speak the program's language, whether or not Qt's own translations are installed;
    // in English they keep Qt's own captions.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, Catalogued("OK")},
        {QMessageBox::Yes, Catalogued("&Yes")},
        {QMessageBox::No, Catalogued("&No")}};
    for (const auto& [button, caption] : captions) {
        QAbstractButton* shown = box.button(button);
        // button() gives null for a button the box was not built with, so one table serves the OK
        // boxes and the Yes/No ones.
        if (shown != nullptr && ShownLanguage() != Language::English) {
            shown->setText(QString::fromStdString(Tr(caption)));
        }
    }
    return box.exec();
}

} // namespace

void SetMessageBoxScript(MessageBoxScript* script) {
    g_script = script;
}

MessageBoxes::MessageBoxes(std::function<QWidget*()> owner, std::function<void(const QString&)> showStatus)
    : m_owner(std::move(owner)), m_showStatus(std::move(showStatus)) {}

// Asked again for each box, so a window created after this object is still found.
QWidget* MessageBoxes::Owner() const {
    return m_owner ? m_owner() : nullptr;
}

void MessageBoxes::ErrorBox(const std::string& text) {
    if (!Scripted("Error: " + text)) {
        ShowBox(Owner(), QMessageBox::Warning, Title(kErrorTitle), text, QMessageBox::Ok, QMessageBox::Ok);
    }
}

void MessageBoxes::InfoBox(const std::string& text) {
    if (!Scripted("Information: " + text)) {
        ShowBox(Owner(), QMessageBox::Information, Title(kInformationTitle), text, QMessageBox::Ok,
                QMessageBox::Ok);
    }
}

bool MessageBoxes::AskYesNo(const std::string& text) {
    bool answer = false;
    if (Scripted("Question: " + text, &answer)) {
        return answer;
    }
    return ShowBox(Owner(), QMessageBox::Question, Title(kQuestionTitle), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxes::AskQuestion(const std::string& text, const QuestionButtons& buttons) {
    bool answer = false;
    if (Scripted("Question: " + text, &answer)) {
        return answer;
    }
    QWidget* owner = Owner();
    QWidget* over = owner != nullptr && owner->isVisible() ? owner : QApplication::activeModalWidget();
    // Starts without standard buttons, since the two added below carry the caller's captions as
    // they are, without Tr.
    QMessageBox box(QMessageBox::Question, Title(kQuestionTitle), DisplayText(text), QMessageBox::NoButton,
                    over);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QString::fromStdString(buttons.Yes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromStdString(buttons.No), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("yesButton"));
    no->setObjectName(QStringLiteral("noButton"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // For added buttons exec() returns no standard button value, so the answer comes from
    // comparing the clicked button itself.
    return box.clickedButton() == yes;
}

void MessageBoxes::ShowStatus(const std::string& text) {
    if (m_showStatus) {
        m_showStatus(QString::fromStdString(text));
    }
}

void MessageBoxes::ProcessEvents() {
    // Paints the status text; clicks wait until the run is over, so nothing starts a second run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tiefensang
