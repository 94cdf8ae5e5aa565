// XML documents as the XML library reads them: parsing, a walk over every element with its
// attributes and data, and the document written back and read again.
#include "tests/fuzz/FuzzInput.h"
#include "util/KoXMLDocument.h"

namespace {

void Walk(CKoXMLDocument& doc, int depth) {
    while (doc.FindElem()) {
        doc.GetTagName();
        for (int i = 0; i < 8 && !doc.GetAttribName(i).IsEmpty(); ++i)
            doc.GetAttrib(doc.GetAttribName(i));
        doc.GetData(doc.GetCurrentPos());
        doc.GetSubDoc(doc.GetCurrentPos());
        if (depth < 64 && doc.IntoElem()) {
            Walk(doc, depth + 1);
            doc.OutOfElem();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    CKoXMLDocument doc;
    doc.SetDoc(text.c_str());
    doc.IsWellFormed();
    Walk(doc, 0);
    doc.ResetPos();
    for (int i = 0; i < 4096 && doc.FindNode() != 0; ++i) {
    }
    CKoXMLDocument again;
    again.SetDoc(doc.GetDoc());
    CKoXMLDocument::UnescapeText(text.c_str(), static_cast<int>(text.size()));
    CKoXMLDocument::Utf8ToMultibyte(text.c_str());
    CKoXMLDocument::GetDeclaredEncoding(text.c_str());
    return 0;
}
