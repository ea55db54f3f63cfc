#pragma once

#include <QVariant>
#include <QWidget>
#include <optional>

class QComboBox;
class QStandardItemModel;

namespace nuvrel {

// Stands in for the outside drop-down of control kind 6: items "key;description" listed in two
// columns, the chosen description shown; its Text and Value are that description.
class GxTextList : public QWidget {
    Q_OBJECT

public:
    explicit GxTextList(QWidget* parent = nullptr);

    void AddItem(const QString& text, std::optional<int> position = {});
    void RemoveItem(int position);
    void RemoveAll();

    QString Text() const;
    // Renames the chosen entry's description.
    void setText(const QString& text);
    // Chooses the entry of that description; empty chooses nothing.
    void setValue(const QVariant& value);

signals:
    void textChanged();

private:
    QStandardItemModel* rows_;
    QComboBox* chooser_;
};

}  // namespace nuvrel
