// Opens each of the runtime library's dialogs from a button and shows what it answered.

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "dialogs/ask_dia2.h"
#include "dialogs/calc.h"
#include "dialogs/fgx_calendar.h"
#include "dialogs/gx_msgbox.h"
#include "dialogs/qt_message_box.h"
#include "platform/local_database.h"
#include "platform/platform_services.h"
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

class ExamplesWindow : public QWidget {
public:
    ExamplesWindow() {
        setWindowTitle(QStringLiteral("Exemplos da biblioteca"));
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
        addSortedGrid(layout);
        resize(560, 480);
    }

private:
    // A grid over a local table whose column headers sort it.
    void addSortedGrid(QVBoxLayout* layout) {
        const QString table = QStringLiteral("Clientes");
        database_ = LocalDatabase::create(folder_.filePath(QStringLiteral("grade.db")), {});
        database_.execute(QStringLiteral(
            "CREATE TABLE Clientes (\"GX SF LINE\" INTEGER, Codigo INTEGER, Nome VARCHAR(30), "
            "Cidade VARCHAR(20), Saldo INTEGER)"));
        database_.execute(QStringLiteral(
            "INSERT INTO Clientes VALUES (0, 104, 'Maria Souza', 'Recife', 1500), "
            "(1, 101, 'João Lima', 'Campinas', -200), (2, 103, 'Ana Dias', 'Belém', 980), "
            "(3, 102, 'Carlos Reis', 'Natal', 45000), (4, 105, 'Beatriz Melo', 'Olinda', 0)"));
        model_ = new LocalTableModel(database_, table, this);
        auto* grid = new QTableView(this);
        grid->setModel(model_);
        grid->setMinimumHeight(180);
        sorter_.SubBase(database_);
        sorter_.SubTName(table);
        sorter_.SubControl(grid);
        layout->addWidget(grid);
    }

    template <typename Action>
    QPushButton* button(const QString& caption, Action action) {
        auto* pushButton = new QPushButton(caption, this);
        connect(pushButton, &QPushButton::clicked, this, action);
        return pushButton;
    }

    void twoButtons() {
        const int pressed =
            GxTwoButtonMessage(QStringLiteral("Gravar as alterações?"), QStringLiteral("Gravar"),
                               QStringLiteral("Descartar"));
        answer_->setText(QString::number(pressed));
    }

    void parameters() {
        QStringList prompts{QStringLiteral("Valor mínimo"), QStringLiteral("Data inicial"),
                            QStringLiteral("Código do cliente"),
                            QStringLiteral("Saída|Tela|Impressora|Arquivo")};
        QStringList values{QStringLiteral("100.50"), QStringLiteral("01/12/2019"),
                           QStringLiteral("ABC"), QString()};
        short result = 0;
        GxAskParams(
            4, QStringLiteral("Relatório de vendas"),
            {ask_types::kNumeric, ask_types::kDate, ask_types::kCharacter, ask_types::kCharacter},
            {10, 10, 8, 3}, prompts, values,
            {QString(), QStringLiteral("dd/mm/yyyy"), QStringLiteral("@!"), QString()},
            {0, 0, 0, kAskChoiceRow}, result);
        answer_->setText(result == 0 ? values.join(QStringLiteral(" | "))
                                     : QStringLiteral("Cancelado (%1)").arg(result));
    }

    void calendar() {
        const QString chosen =
            GxCalendar(date_->text(), this, 0, 0, 0, QStringLiteral("dd/mm/yyyy"), 0, date_);
        date_->setText(chosen);
        answer_->setText(chosen);
    }

    void calculator() {
        const double result = GxCalculator(number_->text().toDouble(), number_);
        number_->setText(QString::number(result, 'g', 15));
        answer_->setText(number_->text());
    }

    // A two-page sample job through the report object, to the viewer (0) or a PDF file (2).
    void report(qint32 destination) {
        const QString file = QDir::temp().filePath(QStringLiteral("runtime_examples.pdf"));
        GXRView& view = gxRView();
        qint32 width = 0;
        qint32 height = 0;
        if (view.GXPrintInit(destination, width, height, file, {}, {}, 0, 1, 9, 0, 0, 100, 1, 0, 0,
                             0, 0) != 1) {
            answer_->setText(QStringLiteral("O relatório não pôde começar"));
            return;
        }
        QString language = QStringLiteral("PT");
        view.SetLang(language);
        view.GXSetDocName(QStringLiteral("Parâmetros do sistema"));
        for (int page = 1; page <= 2; ++page) {
            view.GXNewPage();
            view.GXAttris(QString(), 16, 1, 0, 0, 0, 1, 0, 0, 128, 1, 0, 0, 0);
            view.GXDrawText(QStringLiteral("Parâmetros do sistema"), 1440, 1080, width - 1440, 1600,
                            1);
            view.GxDrawLine(1440, 1700, width - 1440, 1700, 2, 0, 0, 128);
            view.GXAttris(QString(), 10, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
            for (int row = 0; row < 20; ++row) {
                const qint32 top = 2000 + row * 300;
                if (row % 2 == 0) {
                    view.GxDrawRect(1440, top, width - 1440, top + 300, 0, 235, 235, 235, 2, 235,
                                    235, 235);
                }
                view.GXDrawText(
                    QStringLiteral("PAR%1").arg((page - 1) * 20 + row, 5, 10, QLatin1Char('0')),
                    1500, top + 40, 4000, top + 280, 0);
                view.GXDrawText(QStringLiteral("Parâmetro número %1").arg((page - 1) * 20 + row),
                                4100, top + 40, width - 1500, top + 280, 0);
            }
            view.GXDrawText(QStringLiteral("Página %1 de 2").arg(page), 1440, height - 1000,
                            width - 1440, height - 700, 2);
        }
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
        GxDrawPicture(surface, 0, 0, frameImage(), 1440, 4600, 3000, 1500);
        view.GXEndPage();
        view.GXEndDocument();
        view.GXEndPrinter();
        answer_->setText(htmlPage());
    }

    // A sunken and an etched frame, drawn in pixels on a picture the page then shows.
    QString frameImage() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(212, 208, 200));
        QPainter painter(&image);
        GxDraw3DBox(painter, 150, 150, 1350, 1200, true, true, 0xFFFFFF);
        GxDraw3DBox(painter, 1650, 150, 1200, 1200, false, false, 0);
        painter.end();
        const QString file = folder_.filePath(QStringLiteral("molduras.png"));
        image.save(file);
        return file;
    }

    QString htmlPage() {
        setHtmlReuse(false);
        if (GxHtmlOpen() == 0) {
            return QStringLiteral("A página HTML não pôde ser criada");
        }
        GxHtmlFrame(0);
        GxHtmlStyle(QStringLiteral("T"), QStringLiteral("Arial"), 18, true, false, false, false,
                    QStringLiteral("000080"), QStringLiteral("FFFFFF"));
        GxHtmlStyle(QStringLiteral("R"), QStringLiteral("Arial"), 11, false, false, false, false,
                    QStringLiteral("000000"), QStringLiteral("FFFFFF"));
        GxHtmlFrame(1, QStringLiteral("Desenho & página"));
        GxHtmlSpan({}, QStringLiteral("T"), 0, {}, QStringLiteral("Desenho e página HTML"), {}, 96,
                   72, {}, {}, {}, 0);
        GxHtmlSpan({}, QStringLiteral("R"), 0, {}, QStringLiteral("Preço < 10 & \"promoção\""), {},
                   96, 120, {}, {}, {}, 2);
        GxHtmlFrame(2);
        GxHtmlClose();
        return htmlFileName();
    }

    QTemporaryDir folder_;
    LocalDatabase database_;
    LocalTableModel* model_ = nullptr;
    GXSUBOR sorter_;
    QLineEdit* answer_ = new QLineEdit(this);
    QLineEdit* number_ = new QLineEdit(this);
    QLineEdit* date_ = new QLineEdit(this);
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtMessageBox messageBox;
    ScopedService<MessageBoxService> messages(messageBox);
    ExamplesWindow window;
    window.show();
    return application.exec();
}
