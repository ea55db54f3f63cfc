/*
 * Parses an XML document in one go into a flat list of nodes, which the caller then steps through,
 * and writes XML through Qt's stream writer. openText builds the list and read moves the position
 * along it; the accessors answer for the node at that position and give empty values before the
 * first read and after the end. A syntax error does not stop the opening: the nodes before it are
 * still served, and read reports it after the last of them.
 */
#include "data/config/xml_reader.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/ansi_text.h"

namespace nuvrel {

bool XmlReader::openFile(const QString& hostPath) {
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Files are UTF-8 (what the writer writes); older ones in the ANSI code page read as such.
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = fromAnsi(bytes);
    }
    // True means that there was text to parse, not that it was well formed.
    return openText(text);
}

bool XmlReader::openText(const QString& xml) {
    document_ = xml;
    nodes_.clear();
    position_ = -1;
    wellFormed_ = true;
    QXmlStreamReader reader(xml);
    // Open elements, with whether a child element was seen in them.
    QList<std::pair<qsizetype, bool>> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The first child makes its parent a container: the text gathered so far is dropped
            // and later text is ignored. An element a holding b with the text x thus gives three
            // nodes: a start, b with x, a end.
            if (!open.isEmpty() && !open.back().second) {
                open.back().second = true;
                nodes_[open.back().first].text.clear();
            }
            Node node;
            node.type = kStartElement;
            node.qualifiedName = reader.qualifiedName().toString();
            node.localName = reader.name().toString();
            node.namespaceUri = reader.namespaceUri().toString();
            // The parser stands just behind the start tag here. XML allows no bare less-than sign
            // inside a tag, so the nearest one before that point opens this tag.
            node.startOffset = xml.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            nodes_.append(node);
            // The index is kept rather than a reference, because appending to the list may move
            // its nodes.
            open.append({nodes_.size() - 1, false});
        } else if (token == QXmlStreamReader::Characters && !open.isEmpty() &&
                   !open.back().second) {
            // Text may arrive in several pieces, so it is added up rather than assigned.
            nodes_[open.back().first].text += reader.text();
        } else if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
            const auto [index, hasChildren] = open.takeLast();
            // Set before the copy below, so that outerXml gives the same text from the start node
            // and the end node.
            nodes_[index].endOffset = reader.characterOffset();
            if (hasChildren) {
                Node end = nodes_[index];
                end.type = kEndElement;
                end.text.clear();
                nodes_.append(end);
            }
        }
    }
    wellFormed_ = !reader.hasError();
    return !xml.isEmpty();
}

short XmlReader::read() {
    if (position_ + 1 >= nodes_.size()) {
        // Parking the position behind the last node empties the accessors and makes further calls
        // repeat the same answer.
        position_ = nodes_.size();
        return wellFormed_ ? 0 : -1;
    }
    ++position_;
    return 1;
}

void XmlReader::close() {
    document_.clear();
    nodes_.clear();
    position_ = -1;
}

QString XmlReader::name() const {
    return position_ >= 0 && position_ < nodes_.size() ? nodes_[position_].qualifiedName
                                                       : QString();
}

QString XmlReader::localName() const {
    return position_ >= 0 && position_ < nodes_.size() ? nodes_[position_].localName : QString();
}

QString XmlReader::namespaceUri() const {
    return position_ >= 0 && position_ < nodes_.size() ? nodes_[position_].namespaceUri : QString();
}

short XmlReader::nodeType() const {
    return position_ >= 0 && position_ < nodes_.size() ? nodes_[position_].type : short{0};
}

QString XmlReader::value() const {
    return position_ >= 0 && position_ < nodes_.size() ? nodes_[position_].text : QString();
}

QString XmlReader::outerXml() const {
    if (position_ < 0 || position_ >= nodes_.size()) {
        return {};
    }
    const Node& node = nodes_[position_];
    // An element left open by a syntax error has no end offset, so its text runs to the end of the
    // document.
    const qsizetype end = node.endOffset > node.startOffset ? node.endOffset : document_.size();
    return document_.mid(node.startOffset, end - node.startOffset);
}

// The text must stay declared before the writer, which takes its address on construction and must
// be destroyed first.
struct XmlWriter::Impl {
    QString text;
    QXmlStreamWriter writer{&text};
};

XmlWriter::XmlWriter() : impl_(std::make_unique<Impl>()) {
    // The line breaks and indents this adds are blank text between elements, which XmlReader drops
    // again.
    impl_->writer.setAutoFormatting(true);
}

// Defined here because the unique_ptr can delete Impl only where that type is complete.
XmlWriter::~XmlWriter() = default;

void XmlWriter::writeStartElement(const QString& name) {
    impl_->writer.writeStartElement(name);
}

void XmlWriter::writeAttribute(const QString& name, const QString& value) {
    impl_->writer.writeAttribute(name, value);
}

void XmlWriter::writeElement(const QString& name, const QString& text) {
    impl_->writer.writeTextElement(name, text);
}

void XmlWriter::writeEndElement() {
    impl_->writer.writeEndElement();
}

QString XmlWriter::text() {
    // The stream writer opens an indented document with a line break; the file's first line
    // must be the root element itself.
    QString written = impl_->text;
    while (written.startsWith(QLatin1Char('\n'))) {
        written.remove(0, 1);
    }
    return written;
}

QString& GxXmlErrMsg() {
    static QString message;
    return message;
}

}  // namespace nuvrel
