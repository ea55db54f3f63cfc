#pragma once

#include <QVariant>
#include <QWidget>
#include <optional>

class QComboBox;

namespace nuvrel {

// Stands in for the outside drop-down list of control kind 3, whose Value is the text of the
// selected entry: the loaders select in it by writing Value.
class GxValueList : public QWidget {
    Q_OBJECT

public:
    explicit GxValueList(QWidget* parent = nullptr);

    void AddItem(const QString& text, std::optional<int> position = {});
    void RemoveItem(int position);
    void RemoveAll();

    QString List(int position) const;
    void setList(int position, const QString& text);
    int ListIndex() const;
    void setListIndex(int position);
    // The selected entry's text; null without a selection.
    QVariant Value() const;
    // Selects the first entry of that text; null, or a text not listed, selects nothing.
    void setValue(const QVariant& value);

signals:
    void valueChanged();

private:
    QComboBox* entries_;
};

}  // namespace nuvrel
