// Helpers of the XML document tests: an outline of every element reached through the cursor.
#pragma once

#include <string>

#include "util/KoXMLDocument.h"

// Every element in document order with its name and its text (GetSubDoc), nested in braces.
// Two documents with the same outline index the same elements at the same places of the text.
inline void AppendXmlOutline(CKoXMLDocument& doc, std::string& out, int nDepth)
{
    while (doc.FindElem()) {
        out += std::string(doc.GetTagName()) + "=" + std::string(doc.GetSubDoc(doc.GetCurrentPos())) + "{";
        if (nDepth < 200 && doc.IntoElem()) {
            AppendXmlOutline(doc, out, nDepth + 1);
            doc.OutOfElem();
        }
        out += "}";
    }
}

inline std::string XmlOutline(CKoXMLDocument& doc)
{
    doc.ResetPos();
    std::string out;
    AppendXmlOutline(doc, out, 0);
    doc.ResetPos();
    return out;
}

// The outline of a fresh parse of the document's text.
inline std::string ReparsedXmlOutline(const CKoXMLDocument& doc)
{
    CKoXMLDocument fresh;
    fresh.SetDoc(doc.GetDoc());
    return XmlOutline(fresh);
}
