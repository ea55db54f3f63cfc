#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace nuvrel {

// Reads an XML document node by node: an element with only text in it is one node (its start,
// text and end together); an element with child elements is a start node and an end node;
// blank text between elements is skipped.
class XmlReader {
public:
    static constexpr short kStartElement = 1;
    static constexpr short kEndElement = 2;

    bool openFile(const QString& hostPath);
    bool openText(const QString& xml);
    // Positive while there is a node, 0 at the end, negative when the XML is not well formed.
    short read();
    void close();

    QString name() const;
    QString localName() const;
    QString namespaceUri() const;
    short nodeType() const;
    QString value() const;
    // The whole XML of the current element (the document's text from its start tag on, for
    // the root).
    QString outerXml() const;

private:
    struct Node {
        short type = 0;
        QString qualifiedName;
        QString localName;
        QString namespaceUri;
        QString text;
        qsizetype startOffset = 0;
        qsizetype endOffset = 0;
    };

    QString document_;
    QList<Node> nodes_;
    qsizetype position_ = -1;
    bool wellFormed_ = true;
};

// The XML writer's operations, over Qt's stream writer.
class XmlWriter {
public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void writeStartElement(const QString& name);
    void writeAttribute(const QString& name, const QString& value);
    void writeElement(const QString& name, const QString& text);
    void writeEndElement();
    QString text();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The program-wide text that collects XML reading errors.
QString& GxXmlErrMsg();

}  // namespace nuvrel
