// Opens each of the runtime library's dialogs from a button and shows what it answered.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/gx_paired_list.h"
#include "controls/gx_text_list.h"
#include "controls/gxdctype_mod.h"
#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/combo/gxdccs.h"
#include "data/combo/gxdcjet.h"
#include "dialogs/ask_dia2.h"
#include "dialogs/calc.h"
#include "dialogs/fgx_calendar.h"
#include "dialogs/gx_msgbox.h"
#include "dialogs/qt_message_box.h"
#include "platform/local_database.h"
#include "platform/platform_services.h"
#include "platform/program_language.h"
#include "platform/runtime_error.h"
#include "report/gx_3d_box.h"
#include "report/gx_font.h"
#include "report/gx_html.h"
#include "report/gx_rview.h"
#include "report/gx_shapes.h"
#include "report/gx_subor.h"
#include "report/gx_text.h"
#include "report/local_table_model.h"

namespace {

using namespace nuvrel;

// The window has three parts from top to bottom: the form with the dialog buttons and the answer
// line, the sortable grid, and the lists filled by loaders. Most button handlers put their outcome
// in answer_, and a choice in a list goes through showKey to chosenKey_. The sorter, the loaders
// and the local database are members because they are still needed after the constructor has
// returned.
class ExamplesWindow : public QWidget {
public:
    ExamplesWindow() {
        setWindowTitle(QStringLiteral("Exemplos da biblioteca"));
        // The line edits already exist here, since their member initializers run before the
        // constructor's body.
        answer_->setReadOnly(true);
        answer_->setObjectName(QStringLiteral("answer"));
        date_->setText(QStringLiteral("31/12/2019"));
        number_->setText(QStringLiteral("12.5"));

        auto* form = new QFormLayout;
        form->addRow(button(QStringLiteral("Mensagem de dois botões"), [this] { twoButtons(); }));
        form->addRow(button(QStringLiteral("Parâmetros"), [this] { parameters(); }));
        auto* dateRow = new QHBoxLayout;
        dateRow->addWidget(date_);
        dateRow->addWidget(button(QStringLiteral("Calendário"), [this] { calendar(); }));
        form->addRow(QStringLiteral("Data:"), dateRow);
        auto* numberRow = new QHBoxLayout;
        numberRow->addWidget(number_);
        numberRow->addWidget(button(QStringLiteral("Calculadora"), [this] { calculator(); }));
        form->addRow(QStringLiteral("Número:"), numberRow);
        auto* reportRow = new QHBoxLayout;
        reportRow->addWidget(button(QStringLiteral("Relatório na tela"), [this] { report(0); }));
        reportRow->addWidget(button(QStringLiteral("Relatório em PDF"), [this] { report(2); }));
        form->addRow(reportRow);
        form->addRow(
            button(QStringLiteral("Desenho na tela e página HTML"), [this] { drawing(); }));
        form->addRow(QStringLiteral("Resposta:"), answer_);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        // The grid comes first because addSortedGrid creates the database and the table Clientes,
        // which addComboLoaders then reads through fillLocal.
        addSortedGrid(layout);
        addComboLoaders(layout);
        resize(640, 720);
    }

private:
    // A grid over a local table whose column headers sort it.
    void addSortedGrid(QVBoxLayout* layout) {
        const QString table = QStringLiteral("Clientes");
        // The file lives in the window's temporary folder, so the table is built anew for each
        // window and removed with it.
        database_ = LocalDatabase::create(folder_.filePath(QStringLiteral("grade.db")), {});
        database_.execute(QStringLiteral(
            "CREATE TABLE Clientes (\"GX SF LINE\" INTEGER, \"Código\" INTEGER, Nome VARCHAR(30), "
            "Cidade VARCHAR(20), Saldo INTEGER)"));
        // The first column numbers the rows 0 to 4 in the order they are inserted. The codes run
        // 104, 101, 103, 102, 105, so sorting by code visibly moves rows.
        database_.execute(QStringLiteral(
            "INSERT INTO Clientes VALUES (0, 104, 'Maria Souza', 'Recife', 1500), "
            "(1, 101, 'João Lima', 'Campinas', -200), (2, 103, 'Ana Dias', 'Belém', 980), "
            "(3, 102, 'Carlos Reis', 'Natal', 45000), (4, 105, 'Beatriz Melo', 'Olinda', 0)"));
        model_ = new LocalTableModel(database_, table, this);
        auto* grid = new QTableView(this);
        grid->setModel(model_);
        grid->setMinimumHeight(180);
        // The sorter gets the same database and table name as the model, and then the grid whose
        // headers it serves.
        sorter_.SubBase(database_);
        sorter_.SubTName(table);
        sorter_.SubControl(grid);
        layout->addWidget(grid);
    }

    // Lists filled by the combo loaders: three from the demo database's parameter tables (the
    // datastore "Default" through ODBCINI, as the utility reaches it), one from the local table
    // above. Choosing an item shows its key.
    void addComboLoaders(QVBoxLayout* layout) {
        auto* combo = new QComboBox(this);
        auto* list = new QListWidget(this);
        auto* pairedList = new GxPairedList(this);
        auto* pairedField = new GxPairedListField(this);
        auto* textList = new GxTextList(this);
        // The list and its field work as a pair: the choice made in the list is noticed below
        // through the field's textChanged signal.
        pairedList->setField(pairedField);
        list->setMaximumHeight(120);
        pairedList->setMaximumHeight(120);

        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Objetos (GOBJ):"), this), 0, 0);
        grid->addWidget(combo, 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Clientes (tabela local):"), this), 0, 1);
        grid->addWidget(textList, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Mensagens (FMSG):"), this), 2, 0);
        grid->addWidget(list, 3, 0);
        grid->addWidget(new QLabel(QStringLiteral("Parâmetros (DSER):"), this), 2, 1);
        grid->addWidget(pairedList, 3, 1);
        grid->addWidget(pairedField, 4, 1);
        grid->addWidget(new QLabel(QStringLiteral("Chave escolhida:"), this), 5, 0);
        grid->addWidget(chosenKey_, 5, 1);
        chosenKey_->setReadOnly(true);
        chosenKey_->setObjectName(QStringLiteral("chosenKey"));
        layout->addLayout(grid);

        // Filled outside the try block, so the local list does not depend on whether the database
        // server can be reached.
        fillLocal(textList);
        // A RuntimeError from the connection or from one of the fills skips the fills after it,
        // and the window still opens. If the connection itself fails, none of the three database
        // lists is filled and the reason appears in the key field.
        try {
            GxCsConnect();
            fillFromDatabase(objects_, combo, "GOBJ", "gobjCod", combo_column_type::kText, 15,
                             "gobjobs", 60);
            // The key here is a long, so its size is passed as 0; the two text keys pass 15.
            fillFromDatabase(messages_, list, "FMSG", "fmcod", combo_column_type::kLong, 0,
                             "fmdesc", 80);
            fillFromDatabase(parameters_, pairedList, "DSER", "dserpar", combo_column_type::kText,
                             15, "dsernome", 60);
            // Given only after FillControl has run, so the fill itself works with the paired list
            // alone.
            setSecondaryControl(parameters_, pairedField);
        } catch (const RuntimeError& error) {
            chosenKey_->setText(QStringLiteral("Sem banco de dados: ") + error.description());
        }
        // The signals are connected after the fills. Connected earlier, the selection changes that
        // filling causes could call showKey and replace the message about a missing database.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { showKey(objects_); });
        connect(list, &QListWidget::currentRowChanged, this, [this] { showKey(messages_); });
        connect(pairedField, &GxPairedListField::textChanged, this,
                [this] { showKey(parameters_); });
        connect(textList, &GxTextList::textChanged, this, [this] { showKey(clients_); });
    }

    // Sets up one loader for a table with a key column and a text column, then fills the control.
    // The loader is one of the window's members, because showKey asks it for the chosen key long
    // after this call.
    void fillFromDatabase(GXDCCS& loader, QWidget* control, const char* table, const char* key,
                          short keyType, short keySize, const char* field, short fieldSize) {
        setSourceControl(loader, control);
        loader.setDBMS(3);
        loader.setConnId(csState().GxConnId);
        // The table name makes each cursor name different, for example PEXEMPLO_GOBJ and
        // PEXEMPLO_FMSG, so the three loaders can share one connection without sharing a cursor.
        loader.setCursorId(QStringLiteral("PEXEMPLO_") + QLatin1String(table));
        loader.setSourceTbl(QLatin1String(table));
        loader.setKeyName(QLatin1String(key));
        loader.setKeyType(keyType);
        loader.setKeySize(keySize);
        loader.setFldName(QLatin1String(field));
        loader.setFldType(combo_column_type::kText);
        loader.setFldSize(fieldSize);
        loader.setSorted(true);
        loader.FillControl();
    }

    void fillLocal(GxTextList* textList) {
        setSourceControl(clients_, textList);
        // The loader receives the address of database_, not a copy, so the database has to exist
        // as long as clients_ does.
        clients_.setSourceDB(&database_);
        clients_.setSourceTbl(QStringLiteral("Clientes"));
        clients_.setSourceKey(QStringLiteral("Código"));
        clients_.setSourceField(QStringLiteral("Nome"));
        clients_.setSorted(true);
        clients_.FillControl();
    }

    // Takes the base class, so one function serves both kinds of loader. While InSet answers true
    // the field keeps its old text. Otherwise it shows the key and the text, so picking João Lima
    // in the local list gives "101 — João Lima".
    void showKey(const GxDcLoader& loader) {
        if (!loader.InSet()) {
            chosenKey_->setText(loader.Value().toString() + QStringLiteral(" — ") + loader.Text());
        }
    }

    // Accepts any callable that takes no arguments, which lets the callers pass short lambdas. The
    // window is the parent of the button and the context of the connection, so it deletes the
    // button and the action is not called after it is gone.
    template <typename Action>
    QPushButton* button(const QString& caption, Action action) {
        auto* pushButton = new QPushButton(caption, this);
        connect(pushButton, &QPushButton::clicked, this, action);
        return pushButton;
    }

    // Shows the number the dialog returns just as it comes, so clicking each button reveals which
    // number belongs to it.
    void twoButtons() {
        const int pressed =
            GxTwoButtonMessage(QStringLiteral("Gravar as alterações?"), QStringLiteral("Gravar"),
                               QStringLiteral("Descartar"));
        answer_->setText(QString::number(pressed));
    }

    void parameters() {
        // The lists passed to GxAskParams run in parallel: entry i of the types, lengths, prompts,
        // values, pictures and flags describes question i, and the leading 4 is their common
        // length. The last question is flagged kAskChoiceRow and carries its choices in the prompt
        // itself, separated by bars.
        QStringList prompts{QStringLiteral("Valor mínimo"), QStringLiteral("Data inicial"),
                            QStringLiteral("Código do cliente"),
                            QStringLiteral("Saída|Tela|Impressora|Arquivo")};
        // Holds the starting values on the way in and is read again afterwards for the answers.
        // The empty last entry starts the choice row with no value.
        QStringList values{QStringLiteral("100.50"), QStringLiteral("01/12/2019"),
                           QStringLiteral("ABC"), QString()};
        short result = 0;
        GxAskParams(
            4, QStringLiteral("Relatório de vendas"),
            {ask_types::kNumeric, ask_types::kDate, ask_types::kCharacter, ask_types::kCharacter},
            {10, 10, 8, 3}, prompts, values,
            {QString(), QStringLiteral("dd/mm/yyyy"), QStringLiteral("@!"), QString()},
            {0, 0, 0, kAskChoiceRow}, result);
        // Only a result of 0 shows the values; another result is reported as cancelled, together
        // with its number.
        answer_->setText(result == 0 ? values.join(QStringLiteral(" | "))
                                     : QStringLiteral("Cancelado (%1)").arg(result));
    }

    // Starts from the text in the date field and writes the answer back there, so the next opening
    // starts from the last answer. The picture has to match how the field is written: 31/12/2019
    // is dd/mm/yyyy.
    void calendar() {
        const QString chosen =
            GxCalendar(date_->text(), this, 0, 0, 0, QStringLiteral("dd/mm/yyyy"), 0, date_);
        date_->setText(chosen);
        answer_->setText(chosen);
    }

    void calculator() {
        const double result = GxCalculator(number_->text().toDouble(), number_);
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 is written back as
        // 0.3.
        number_->setText(QString::number(result, 'g', 15));
        answer_->setText(number_->text());
    }

    // A two-page sample job through the report object, to the viewer (0) or a PDF file (2).
    void report(qint32 destination) {
        // The name is fixed, so each PDF job uses the same path in the temporary directory.
        const QString file = QDir::temp().filePath(QStringLiteral("runtime_examples.pdf"));
        GXRView& view = gxRView();
        qint32 width = 0;
        qint32 height = 0;
        // Besides starting the job, the call fills in width and height, from which the right edges
        // and the footer are computed. An answer other than 1 means there is no job, so the
        // function leaves before any page call.
        if (view.GXPrintInit(destination, width, height, file, {}, {}, 0, 1, 9, 0, 0, 100, 1, 0, 0,
                             0, 0) != 1) {
            answer_->setText(QStringLiteral("O relatório não pôde começar"));
            return;
        }
        QString language = QStringLiteral("PT");
        view.SetLang(language);
        view.GXSetDocName(QStringLiteral("Parâmetros do sistema"));
        for (int page = 1; page <= 2; ++page) {
            // Each page begins with GXNewPage, while GXEndPage is called once, after the loop, for
            // the last page.
            view.GXNewPage();
            view.GXAttris(QString(), 16, 1, 0, 0, 0, 1, 0, 0, 128, 1, 0, 0, 0);
            view.GXDrawText(QStringLiteral("Parâmetros do sistema"), 1440, 1080, width - 1440, 1600,
                            1);
            view.GxDrawLine(1440, 1700, width - 1440, 1700, 2, 0, 0, 128);
            // Switches from the heading's size 16 to size 10 for the rows and the footer. The
            // heading's attributes are set again at the top of the next page.
            view.GXAttris(QString(), 10, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
            for (int row = 0; row < 20; ++row) {
                // Rows are 300 apart: row 0 starts at 2000 and row 19 at 7700, so the block ends
                // at 8000.
                const qint32 top = 2000 + row * 300;
                // Even rows get a grey band. It is drawn before the row's texts, which would
                // otherwise be covered by its fill.
                if (row % 2 == 0) {
                    view.GxDrawRect(1440, top, width - 1440, top + 300, 0, 235, 235, 235, 2, 235,
                                    235, 235);
                }
                // Numbering continues across the pages: row 0 of page 2 is (2 - 1) * 20 + 0 = 20,
                // padded to five digits as PAR00020. The first page ends with PAR00019.
                view.GXDrawText(
                    QStringLiteral("PAR%1").arg((page - 1) * 20 + row, 5, 10, QLatin1Char('0')),
                    1500, top + 40, 4000, top + 280, 0);
                view.GXDrawText(QStringLiteral("Parâmetro número %1").arg((page - 1) * 20 + row),
                                4100, top + 40, width - 1500, top + 280, 0);
            }
            // Measured up from the bottom edge, so the footer follows the height that GXPrintInit
            // reported.
            view.GXDrawText(QStringLiteral("Página %1 de 2").arg(page), 1440, height - 1000,
                            width - 1440, height - 700, 2);
        }
        // The job is closed from the inside out: page, document, printer.
        view.GXEndPage();
        view.GXEndDocument();
        view.GXEndPrinter();
        answer_->setText(destination == 2 ? file : QStringLiteral("Relatório na tela"));
    }

    // A page drawn with the drawing functions on the viewer's surface, and the same texts as an
    // HTML page.
    void drawing() {
        GXRView& view = gxRView();
        qint32 width = 0;
        qint32 height = 0;
        if (view.GXPrintInit(0, width, height, {}, {}, {}, 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0) !=
            1) {
            answer_->setText(QStringLiteral("O relatório não pôde começar"));
            return;
        }
        // The drawing functions take their surface by this name and not as an object, so the job
        // on the viewer has to be open before they are called.
        const QString surface = QStringLiteral("VIEWER");
        view.GXSetDocName(QStringLiteral("Desenho"));
        view.GXNewPage();
        QString font = QStringLiteral("Arial");
        float size = 18;
        bool bold = true;
        bool italic = false;
        GxSetFont(surface, true, font, size, bold, italic, false, false, 0, 0, 0);
        GxSetFont(surface, false, font, size, bold, italic, false, false, 0x800000, 0xFFFFFF, 1);
        GxPrintTextAt(surface, 0, 0, QStringLiteral("Desenho e página HTML"), kAlignCentre, 0, 1080,
                      width, 400);
        // Drawn before the text that lies on it. The shape is given by its corners and the text
        // box by position and size: the text runs from 1800 to 1800 + 2300 = 4100, inside the
        // shape's 1700 to 4200.
        GxDrawShape(surface, 0, 2, 0, 0xF0E0D0, 1440, 1700, width - 1440, 4200, 0x800000, true,
                    false);
        size = 11;
        bold = false;
        GxSetFont(surface, false, font, size, bold, italic, false, false, 0, 0xFFFFFF, 1);
        GxPrintTextBox(surface, 0, 0,
                       QStringLiteral("Um texto longo que a caixa quebra em linhas nos espaços, "
                                      "dentro da largura dada, enquanto cabem na altura. "
                                      "O que não cabe fica de fora."),
                       kAlignLeft, 1600, 1800, width - 3200, 2300);
        // frameImage writes the picture to disk and returns its path. The 3000 by 1500 area keeps
        // the 2 to 1 proportion of its 200 by 100 pixels, so the frames are not distorted.
        GxDrawPicture(surface, 0, 0, frameImage(), 1440, 4600, 3000, 1500);
        view.GXEndPage();
        view.GXEndDocument();
        view.GXEndPrinter();
        // The HTML page is made after the viewer's job has been closed. The answer is its file
        // name, or a message if it could not be created.
        answer_->setText(htmlPage());
    }

    // A sunken and an etched frame, drawn in pixels on a picture the page then shows.
    QString frameImage() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(212, 208, 200));
        QPainter painter(&image);
        GxDraw3DBox(painter, 150, 150, 1350, 1200, true, true, 0xFFFFFF);
        GxDraw3DBox(painter, 1650, 150, 1200, 1200, false, false, 0);
        // The painter must let go of the image before it is saved.
        painter.end();
        // The same file is overwritten by each drawing and goes away with the window's temporary
        // folder.
        const QString file = folder_.filePath(QStringLiteral("molduras.png"));
        image.save(file);
        return file;
    }

    QString htmlPage() {
        setHtmlReuse(false);
        if (GxHtmlOpen() == 0) {
            return QStringLiteral("A página HTML não pôde ser criada");
        }
        // The page is built in stages: frame 0 comes before the styles, frame 1 brings the title
        // and comes before the spans, and frame 2 follows them. The spans refer to the styles by
        // the names T and R, so these have to be defined first.
        GxHtmlFrame(0);
        GxHtmlStyle(QStringLiteral("T"), QStringLiteral("Arial"), 18, true, false, false, false,
                    QStringLiteral("000080"), QStringLiteral("FFFFFF"));
        GxHtmlStyle(QStringLiteral("R"), QStringLiteral("Arial"), 11, false, false, false, false,
                    QStringLiteral("000000"), QStringLiteral("FFFFFF"));
        GxHtmlFrame(1, QStringLiteral("Desenho & página"));
        GxHtmlSpan({}, QStringLiteral("T"), 0, {}, QStringLiteral("Desenho e página HTML"), {}, 96,
                   72, {}, {}, {}, 0);
        // The text contains a less-than sign, an ampersand and quotes, characters with a meaning
        // of their own in HTML, so the page shows how GxHtmlSpan writes them.
        GxHtmlSpan({}, QStringLiteral("R"), 0, {}, QStringLiteral("Preço < 10 & \"promoção\""), {},
                   96, 120, {}, {}, {}, 2);
        GxHtmlFrame(2);
        GxHtmlClose();
        return htmlFileName();
    }

    // Members are destroyed in reverse order, and this order relies on it: the loaders and the
    // sorter go before the database they were given, and the database goes before the folder that
    // holds its file is removed.
    QTemporaryDir folder_;
    LocalDatabase database_;
    LocalTableModel* model_ = nullptr;
    GXSUBOR sorter_;
    GXDCCS objects_;
    GXDCCS messages_;
    GXDCCS parameters_;
    GXDCJET clients_;
    QLineEdit* chosenKey_ = new QLineEdit(this);
    QLineEdit* answer_ = new QLineEdit(this);
    QLineEdit* number_ = new QLineEdit(this);
    QLineEdit* date_ = new QLineEdit(this);
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ProgramLanguage language;
    QtMessageBox messageBox;
    // Makes messageBox the message service for as long as this object exists. It is declared after
    // the box and before the window, so the window is destroyed first and the box last.
    ScopedService<MessageBoxService> messages(messageBox);
    ExamplesWindow window;
    window.show();
    return application.exec();
}
