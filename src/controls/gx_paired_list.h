#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class QLineEdit;
class QTreeWidget;

namespace nuvrel {

// Stands in for the secondary control of kind 4: a field whose Text and Value show the
// description chosen in its list.
class GxPairedListField : public QWidget {
    Q_OBJECT

public:
    explicit GxPairedListField(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    // Null shows nothing.
    void setValue(const QVariant& value);

signals:
    void textChanged(const QString& text);

private:
    QLineEdit* shown_;
};

// Stands in for the outside list of control kind 4: items "key;description" shown in two
// columns. Choosing one shows its description in the paired field, where the loaders read the
// selection.
class GxPairedList : public QWidget {
    Q_OBJECT

public:
    explicit GxPairedList(QWidget* parent = nullptr);

    void AddItem(const QString& text, std::optional<int> position = {});
    void RemoveItem(int position);
    void RemoveAll();

    void setField(GxPairedListField* field) { field_ = field; }

private:
    void showChosen();

    QTreeWidget* rows_;
    QPointer<GxPairedListField> field_;
};

}  // namespace nuvrel
