// Element paths of the XML library over a document. Input: a path, a newline, the document.
#include "tests/fuzz/FuzzInput.h"
#include "util/KoXMLDocument.h"
#include "util/KoXMLElementPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [path, text] = fuzz::TwoTexts(data, size);
    NormaliseElementPath(path.c_str());
    IsXmlName(path.c_str());
    for (bool create : {false, true}) {
        CKoXMLDocument doc;
        doc.SetDoc(text.c_str());
        if (WalkElementPath(doc, path.c_str(), '/', create) && create)
            doc.SetData(doc.GetCurrentPos(), "value", false);
        doc.GetDoc();
    }
    return 0;
}
