#include "shell/standard_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include "shell/form_services.h"
#include "shell/program_frame.h"
#include "shell/window_protocol.h"

namespace nuvrel {

namespace {

const QStringList& moveCommands() {
    static const QStringList commands = {
        QStringLiteral("Gx_prev"),   QStringLiteral("Gx_next"),    QStringLiteral("Gx_first"),
        QStringLiteral("Gx_last"),   QStringLiteral("Gx_refresh"), QStringLiteral("Gx_select"),
        QStringLiteral("Gx_delrec"), QStringLiteral("Gx_confirm"),
    };
    return commands;
}

// The selection of the focused text box of a document window, whatever its kind.
class TextBoxSelection {
public:
    explicit TextBoxSelection(QWidget* focused)
        : line_(qobject_cast<QLineEdit*>(focused)),
          plain_(qobject_cast<QPlainTextEdit*>(focused)) {}

    bool exists() const { return line_ != nullptr || plain_ != nullptr; }

    QString selectedText() const {
        if (line_ != nullptr) {
            return line_->selectedText();
        }
        // The paragraph separators of a multi-line selection are plain line ends on the clipboard.
        return plain_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    void replaceSelection(const QString& text) {
        if (line_ != nullptr) {
            line_->insert(text);
        } else {
            plain_->insertPlainText(text);
        }
    }

    void selectAll() {
        if (line_ != nullptr) {
            line_->selectAll();
        } else {
            plain_->selectAll();
        }
    }

private:
    QLineEdit* line_;
    QPlainTextEdit* plain_;
};

void textCommand(QWidget* document, const QString& commandId) {
    TextBoxSelection box(document != nullptr ? document->focusWidget() : nullptr);
    if (!box.exists()) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (commandId == QLatin1String("Gx_cut")) {
        clipboard->setText(box.selectedText());
        box.replaceSelection(QString());
    } else if (commandId == QLatin1String("Gx_copy")) {
        clipboard->setText(box.selectedText());
    } else if (commandId == QLatin1String("Gx_paste")) {
        box.replaceSelection(clipboard->text());
    } else if (commandId == QLatin1String("Gx_delete")) {
        box.replaceSelection(QString());
    } else {
        box.selectAll();
    }
}

bool isTextCommand(const QString& commandId) {
    static const QStringList commands = {QStringLiteral("Gx_cut"), QStringLiteral("Gx_copy"),
                                         QStringLiteral("Gx_paste"), QStringLiteral("Gx_delete"),
                                         QStringLiteral("Gx_selectall")};
    return commands.contains(commandId);
}

void moveCommand(ProgramFrame& form, short code) {
    windowProtocolOf(form.activeDocument()).GXMoveMnu(code);
}

void toggleBar(QWidget* bar, GXMenuBar* menuBar, const QString& commandId) {
    bar->setVisible(bar->isHidden());
    if (menuBar != nullptr) {
        menuBar->Check(commandId, bar->isHidden() ? 0 : GXMenuBar::kTrue);
    }
}

void closeActiveDocument(ProgramFrame& form) {
    if (QWidget* document = form.activeDocument()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(document->parentWidget())) {
            frame->close();
        } else {
            document->close();
        }
    }
}

}  // namespace

short moveMenuCode(const QString& commandId) {
    return static_cast<short>(moveCommands().indexOf(commandId));
}

void GxStandardCommand(ProgramFrame& form, MenuBarRef& menuBar, const QString& commandId) {
    if (isTextCommand(commandId)) {
        textCommand(form.activeDocument(), commandId);
    } else if (const short code = moveMenuCode(commandId); code >= 0) {
        moveCommand(form, code);
    } else if (commandId == QLatin1String("Gx_exit")) {
        form.frameWindow()->close();
    } else if (commandId == QLatin1String("Gx_close")) {
        closeActiveDocument(form);
    } else if (commandId == QLatin1String("Gx_toolbar")) {
        toggleBar(form.gxtbr(), menuBar.get(), commandId);
    } else if (commandId == QLatin1String("Gx_statusbar")) {
        toggleBar(form.GxStatusBar(), menuBar.get(), commandId);
    } else if (commandId == QLatin1String("Gx_cascade")) {
        form.cascadeDocuments();
    } else if (commandId == QLatin1String("Gx_arrange")) {
        form.tileDocumentsHorizontally();
    } else if (commandId == QLatin1String("Gx_index") || commandId == QLatin1String("Gx_search")) {
        sendHelpKey(form.activeDocument());
    } else if (commandId == QLatin1String("Gx_about")) {
        if (WindowProtocol* about = windowNamed(QStringLiteral("WGXABOUT"))) {
            about->GXObjDsp();
        }
    }
}

}  // namespace nuvrel
