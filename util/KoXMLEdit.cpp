// CKoXMLDocument: editing. Every change splices the text and shifts the offsets of the records
// that follow it, so the index stays exact without a new parse.
#include <cstring>

#include "util/KoXMLDocument.h"
#include "util/KoXMLText.h"

// Replaces nRemove characters at nOffset with strNew. It changes only m_text, so each caller must
// then fix the tag lengths itself and call AdjustOffsets.
void CKoXMLDocument::ReplaceDocText(int nOffset, int nRemove, const std::string& strNew)
{
    const std::size_t nNewLength = m_text.size() - static_cast<std::size_t>(nRemove) + strNew.size();
    // Growth past the capacity reserves half again plus 128, so a run of appends rarely
    // reallocates. Example: text of 1000 with capacity 1100, inserting 200 gives 1200, so 1200 +
    // 600 + 128 = 1928 is reserved.
    if (nNewLength > m_text.capacity())
        m_text.reserve(nNewLength + nNewLength / 2 + 128);
    m_text.replace(static_cast<std::size_t>(nOffset), static_cast<std::size_t>(nRemove), strNew);
}

// Keeps the records exact after nShift characters were spliced in or out. It moves nStart of every
// record that follows the change in document order, and adds nShift to nLength of each ancestor
// enclosing the change, up to and including record 0. iElem's own nStart and nLength are left to
// the caller. With bAfter the change lies past iElem's end, so its descendants are skipped;
// without it the change lies inside iElem, so they shift too.
void CKoXMLDocument::AdjustOffsets(int iElem, int nShift, bool bAfter)
{
    // The arithmetic goes through int so that a negative nShift, which is a removal, moves starts
    // back.
    auto moveStart = [nShift](Record& r) { r.nStart = static_cast<std::uint32_t>(static_cast<int>(r.nStart) + nShift); };
    // nRel is the level relative to E; a step up to a level never reached before lands on an
    // ancestor of E.
    int x = iElem;
    int nRel = 0;
    int nLowest = 0;
    bool bDown = !bAfter;
    for (;;) {
        if (bDown && Rec(x).iFirstChild) {
            x = Rec(x).iFirstChild;
            ++nRel;
            moveStart(Rec(x));
            continue;
        }
        // Every record reached after the first step lies wholly after the change, so its children
        // are always entered.
        bDown = true;
        for (;;) {
            if (x && Rec(x).iNext) {
                x = Rec(x).iNext;
                moveStart(Rec(x));
                break;
            }
            // Reached only when the walk started at record 0 and came back up to it.
            if (!x)
                return;
            x = Rec(x).iParent;
            // A parent at a level below any seen so far encloses the change, so only its length
            // grows. A parent at a level already passed lies wholly after the change. Example:
            // going from E's child back to E gives 0, which is not below 0, so E is untouched;
            // going from E to its parent gives -1, so the parent grows.
            if (--nRel < nLowest) {
                nLowest = nRel;
                Record& r = Rec(x);
                r.nLength = static_cast<std::uint32_t>(static_cast<int>(r.nLength) + nShift);
                // Record 0 stands above the top-level elements, so once its length is fixed the
                // walk is done.
                if (!x)
                    return;
            }
        }
    }
}

// Links iElem under iParent right after sibling iRef, or as the first child when iRef is 0.
// Siblings chain through iNext, which ends in 0. The first child's iPrev names the last child, and
// a lone child names itself. Only the first child carries kXmlFirstChild. Only the level bits of
// nFlags are rewritten here, so the caller sets the other flags beforehand.
void CKoXMLDocument::LinkElem(int iParent, int iRef, int iElem)
{
    Record& x = Rec(iElem);
    x.iParent = iParent;
    Record& parent = Rec(iParent);
    if (iRef) {
        Record& ref = Rec(iRef);
        x.nFlags &= ~kXmlFirstChild;
        x.iNext = ref.iNext;
        // Appending after the last child makes iElem the last one, so the first child's iPrev must
        // name it.
        if (ref.iNext)
            Rec(ref.iNext).iPrev = iElem;
        else
            Rec(parent.iFirstChild).iPrev = iElem;
        ref.iNext = iElem;
        x.iPrev = iRef;
    } else {
        x.nFlags |= kXmlFirstChild;
        const int iOld = parent.iFirstChild;
        if (iOld) {
            Record& old = Rec(iOld);
            old.nFlags &= ~kXmlFirstChild;
            x.iNext = iOld;
            x.iPrev = old.iPrev;
            old.iPrev = iElem;
        } else {
            x.iNext = 0;
            x.iPrev = iElem;
        }
        parent.iFirstChild = iElem;
    }
    // Elements under record 0 get level 0; a child of a level-2 parent gets level 3.
    const std::uint32_t nLevel = iParent ? static_cast<std::uint32_t>(Level(parent) + 1) : 0;
    x.nFlags = (x.nFlags & ~kXmlLevelMask) | nLevel;
}

// Takes iElem out of its sibling chain, keeping the back-link and first-child rules, then releases
// iElem with its subtree. Returns the previous sibling, or 0 when iElem was first, so a caller can
// place the cursor before the gap.
int CKoXMLDocument::UnlinkElem(int iElem)
{
    Record& x = Rec(iElem);
    Record& parent = Rec(x.iParent);
    int iResult = 0;
    // A removed first child hands its flag and its back-link to the next sibling. An only child
    // leaves iFirstChild at 0.
    if (x.nFlags & kXmlFirstChild) {
        parent.iFirstChild = x.iNext;
        if (x.iNext) {
            Record& next = Rec(x.iNext);
            next.iPrev = x.iPrev;
            next.nFlags |= kXmlFirstChild;
        }
    } else {
        iResult = x.iPrev;
        Rec(x.iPrev).iNext = x.iNext;
        // Removing the last child makes its previous sibling the last, so the first child's iPrev
        // is moved to it.
        if (x.iNext)
            Rec(x.iNext).iPrev = x.iPrev;
        else
            Rec(parent.iFirstChild).iPrev = x.iPrev;
    }
    ReleaseSubtree(iElem);
    return iResult;
}

// Picks where new markup goes under iParent and splices it in. The place is after iRef, before it
// with insBefore, or at the end or start of the content. nNewOffset receives where the markup
// itself starts, iLinkRef the sibling its records link after (0 for first), and nNet the change in
// text length. strMarkup gains a trailing "\r\n" unless insNoLineBreaks is set. Returns false
// before changing anything when the parent's end tag would be too long or the text would pass
// kXmlMaxText.
bool CKoXMLDocument::InsertNewText(int iParent, int iRef, std::string& strMarkup, int nFlags, int& nNewOffset,
                                   int& iLinkRef, int& nNet)
{
    const bool bNoLineBreaks = (nFlags & insNoLineBreaks) != 0;
    const bool bReplace = (nFlags & insReplace) != 0;
    const bool bBefore = (nFlags & insBefore) != 0;
    const int nTextLength = static_cast<int>(m_text.size());
    const Record& parent = Rec(iParent);
    const int nParentStart = static_cast<int>(parent.nStart);
    const int nStartTag = StartTagLength(parent);
    // bEmpty means the parent is a start tag only, such as "<a/>"; bContentless means start and
    // end tags with nothing between, such as "<a></a>". Both are false for record 0.
    const bool bEmpty = iParent && nStartTag == static_cast<int>(parent.nLength);
    const bool bContentless = iParent && static_cast<int>(parent.nLength) - EndTagLength(parent) == nStartTag;
    const bool bUnended = (parent.nFlags & kXmlUnended) != 0;

    int nOffset;
    if (iRef)
        nOffset = static_cast<int>(Rec(iRef).nStart) + (bBefore ? 0 : static_cast<int>(Rec(iRef).nLength));
    else if (bEmpty)
        nOffset = nParentStart + nStartTag - (bUnended ? 0 : 1);
    else if (bBefore || bReplace)
        nOffset = iParent ? nParentStart + nStartTag : 0;
    else
        nOffset = iParent ? nParentStart + static_cast<int>(parent.nLength) - EndTagLength(parent) : nTextLength;
    // The offset moves over white space that runs to the next tag or to the end of the text.
    // Example: appending after b in "<b/>\r\n</a>" skips the "\r\n", giving
    // "<b/>\r\n<c/>\r\n</a>".
    if (!bNoLineBreaks && !bReplace && !bEmpty) {
        const int nSpace = XmlSkipSpace(m_text.data(), nOffset, nTextLength);
        if (nSpace > nOffset && (nSpace == nTextLength || m_text[static_cast<std::size_t>(nSpace)] == '<'))
            nOffset = nSpace;
    }

    // To go before iRef, the records link after iRef's previous sibling, or first when iRef is the
    // first child. To append with no iRef, they link after the last child, which the first child's
    // iPrev names.
    if (iRef && bBefore)
        iLinkRef = (Rec(iRef).nFlags & kXmlFirstChild) ? 0 : Rec(iRef).iPrev;
    else if (iRef)
        iLinkRef = iRef;
    else if (!bBefore && parent.iFirstChild)
        iLinkRef = Rec(parent.iFirstChild).iPrev;
    else
        iLinkRef = 0;

    nNewOffset = nOffset;
    if (!bNoLineBreaks) {
        strMarkup += "\r\n";
        // An empty or contentless parent gets a "\r\n" written after its start tag, so the markup
        // starts two characters further on.
        if (bEmpty || bContentless)
            nNewOffset += 2;
    }

    int nAt = nOffset;
    int nRemove = 0;
    std::string strInsert;
    std::string strParentName;
    // An empty parent gains an end tag. Example: "<a/>" at 0 has a start tag of 4. The "/" at 2 is
    // removed and ">\r\n" + markup + "</a" is inserted; the old ">" closes the new end tag. The
    // markup then starts at 3 + 2 = 5, the start tag becomes 3 and the end tag "</a>" is 4. With
    // kXmlUnended set nothing is removed.
    if (bEmpty) {
        strParentName = GetElementName(iParent);
        if (static_cast<int>(strParentName.size()) + 3 >= kXmlMaxEndTag)
            return false;
        strInsert = (bNoLineBreaks ? ">" : ">\r\n") + strMarkup + "</" + strParentName;
        nAt = nParentStart + nStartTag - (bUnended ? 1 : 2);
        nRemove = bUnended ? 0 : 1;
    } else if (bReplace) {
        nAt = nParentStart + nStartTag;
        nRemove = static_cast<int>(parent.nLength) - EndTagLength(parent) - nStartTag;
        strInsert = strMarkup;
    } else if (bContentless) {
        nAt = nParentStart + nStartTag;
        strInsert = (bNoLineBreaks ? "" : "\r\n") + strMarkup;
    } else {
        strInsert = strMarkup;
    }
    // Checked before any text or record changes, so a refusal leaves the document as it was.
    if (static_cast<long long>(nTextLength) + static_cast<long long>(strInsert.size()) > kXmlMaxText)
        return false;
    // Only the parent's tag lengths change here; its nLength and the following records are left to
    // the caller's AdjustOffsets.
    if (bEmpty) {
        Record& p = Rec(iParent);
        if (bUnended)
            p.nFlags &= ~kXmlUnended;
        else
            SetStartTagLength(p, nStartTag - 1);
        SetEndTagLength(p, static_cast<int>(strParentName.size()) + 3);
    }
    ReplaceDocText(nAt, nRemove, strInsert);
    nNet = static_cast<int>(strInsert.size()) - nRemove;
    return true;
}

// Adds element pszName, with pszValue escaped as its text, under m_iParent after m_iCurrent (at
// the end when there is none), and makes it current. The text goes in first. Then a record is
// filled and linked, and last the offsets are shifted, since AdjustOffsets follows the new
// record's links.
bool CKoXMLDocument::AddElem(const char* pszName, const char* pszValue)
{
    if (!m_nCapacity || !pszName || !*pszName)
        return false;
    const std::string strName = pszName;
    // name + 3 is the length of the end tag "</name>". A parent already at kXmlMaxLevel takes no
    // child.
    if (static_cast<int>(strName.size()) + 3 >= kXmlMaxEndTag || (m_iParent && Level(Rec(m_iParent)) >= kXmlMaxLevel))
        return false;
    std::string strMarkup;
    int nStartTag;
    int nEndTag = 0;
    if (pszValue && *pszValue) {
        const CString strValue = EscapeText(pszValue, false);
        // For "item": the start tag "<item>" is 4 + 2 = 6 and the end tag "</item>" is 4 + 3 = 7.
        // Without a value, "<item/>" is a start tag of 4 + 3 = 7 with no end tag.
        strMarkup = "<" + strName + ">" + strValue.GetString() + "</" + strName + ">";
        nStartTag = static_cast<int>(strName.size()) + 2;
        nEndTag = static_cast<int>(strName.size()) + 3;
    } else {
        strMarkup = "<" + strName + "/>";
        nStartTag = static_cast<int>(strName.size()) + 3;
    }
    // Measured before InsertNewText appends "\r\n", so the record covers the element and not its
    // line break.
    const int nLength = static_cast<int>(strMarkup.size());
    int nOffset = 0;
    int iRef = 0;
    int nNet = 0;
    if (!InsertNewText(m_iParent, m_iCurrent, strMarkup, 0, nOffset, iRef, nNet))
        return false;
    // A record is taken only once the text is in, so a refused insertion leaves no unlinked
    // record.
    const int i = GetFreeRecord();
    Record& r = Rec(i);
    r.nStart = static_cast<std::uint32_t>(nOffset);
    r.nLength = static_cast<std::uint32_t>(nLength);
    r.nTagLengths = 0;
    SetStartTagLength(r, nStartTag);
    SetEndTagLength(r, nEndTag);
    r.nFlags = 0;
    r.iFirstChild = 0;
    LinkElem(m_iParent, iRef, i);
    // The new element has no children, so this shifts its later siblings and grows each ancestor
    // by nNet. That includes any end tag added to an empty parent.
    AdjustOffsets(i, nNet, true);
    SetPos(m_iParent, i, 0);
    return true;
}

// Replaces the content of an element without child elements with pszValue, either escaped or as
// CDATA; null counts as empty. The element's own nLength is grown here because AdjustOffsets
// leaves it alone.
bool CKoXMLDocument::SetData(int iPos, const char* pszValue, bool bCData)
{
    if (!IsElement(iPos) || Rec(iPos).iFirstChild)
        return false;
    const char* pszText = pszValue ? pszValue : "";
    std::string strContent;
    if (bCData) {
        strContent = "<![CDATA[";
        for (const char* p = pszText; *p; ++p) {
            // A "]]>" would close the section early, so it is split over two sections. Example:
            // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>". The += 2 plus the loop step skips
            // all three characters.
            if (std::strncmp(p, "]]>", 3) == 0) {
                strContent += "]]]]><![CDATA[>";
                p += 2;
            } else {
                strContent += *p;
            }
        }
        strContent += "]]>";
    } else {
        strContent = EscapeText(pszText, false).GetString();
    }
    int nOffset = 0;
    int iRef = 0;
    int nNet = 0;
    if (!InsertNewText(iPos, 0, strContent, insReplace | insNoLineBreaks, nOffset, iRef, nNet))
        return false;
    AdjustOffsets(iPos, nNet, false);
    Record& r = Rec(iPos);
    r.nLength = static_cast<std::uint32_t>(static_cast<int>(r.nLength) + nNet);
    r.nFlags &= ~kXmlBadMarkup;
    return true;
}

// Sets attribute pszName on element iPos to pszValue, escaped and double-quoted. An existing value
// token is replaced, quotes included; a bare name gets "=value"; a missing attribute is appended
// after the tag's last token. The change sits in the start tag, so children shift as well.
// Example: setting x to 22 in <a x="1"> replaces 3 characters with 4, so nNet is 1 and the start
// tag goes from 8 to 9.
bool CKoXMLDocument::SetAttrib(int iPos, const char* pszName, const char* pszValue)
{
    if (!IsElement(iPos) || !pszName || !*pszName)
        return false;
    Record& r = Rec(iPos);
    const int nStart = static_cast<int>(r.nStart);
    const int nStartTag = StartTagLength(r);
    const std::string strValue = std::string("\"") + EscapeText(pszValue ? pszValue : "", true).GetString() + "\"";
    XmlAttribToken tok;
    int nAt;
    int nRemove = 0;
    std::string strInsert;
    // The scan starts past "<" and ends with the start tag, and it skips the first token, so the
    // element name is never taken for an attribute.
    if (XmlFindAttribToken(m_text.data(), nStart + 1, nStart + nStartTag, pszName, static_cast<int>(std::strlen(pszName)),
                           -1, tok)) {
        if (tok.bHasValue) {
            nAt = tok.nValueStart;
            nRemove = tok.nValueEnd - tok.nValueStart;
            strInsert = strValue;
        } else {
            // An attribute written without a value gets one after its name.
            nAt = tok.nNameEnd;
            strInsert = "=" + strValue;
        }
    } else {
        nAt = tok.nAppendAt;
        strInsert = std::string(" ") + pszName + "=" + strValue;
    }
    const long long nNewStartTag = static_cast<long long>(nStartTag) + static_cast<long long>(strInsert.size()) - nRemove;
    if (nNewStartTag >= kXmlMaxStartTag || static_cast<long long>(m_text.size()) + static_cast<long long>(strInsert.size()) > kXmlMaxText)
        return false;
    ReplaceDocText(nAt, nRemove, strInsert);
    const int nNet = static_cast<int>(strInsert.size()) - nRemove;
    SetStartTagLength(r, static_cast<int>(nNewStartTag));
    r.nLength = static_cast<std::uint32_t>(static_cast<int>(r.nLength) + nNet);
    AdjustOffsets(iPos, nNet, false);
    return true;
}

// Removes attribute pszName from iPos, from the end of the token before it (taking the white space
// in front) to the end of its value or name. Example: removing y from <a x="1" y="2"> removes '
// y="2"', 6 characters. Returns false when the attribute is absent.
bool CKoXMLDocument::RemoveAttrib(int iPos, const char* pszName)
{
    if (!IsElement(iPos) || !pszName || !*pszName)
        return false;
    Record& r = Rec(iPos);
    const int nStart = static_cast<int>(r.nStart);
    XmlAttribToken tok;
    if (!XmlFindAttribToken(m_text.data(), nStart + 1, nStart + StartTagLength(r), pszName,
                            static_cast<int>(std::strlen(pszName)), -1, tok))
        return false;
    const int nEnd = tok.bHasValue ? tok.nValueEnd : tok.nNameEnd;
    const int nRemove = nEnd - tok.nRemoveFrom;
    ReplaceDocText(tok.nRemoveFrom, nRemove, std::string());
    SetStartTagLength(r, StartTagLength(r) - nRemove);
    r.nLength = static_cast<std::uint32_t>(static_cast<int>(r.nLength) - nRemove);
    AdjustOffsets(iPos, -nRemove, false);
    return true;
}

// Removes the current element with its content. White space after it is removed too when it runs
// to the next tag or the end of the text. The shift runs before UnlinkElem, while the element's
// links still exist. The cursor then moves to the previous sibling, or to no current element when
// there is none.
bool CKoXMLDocument::RemoveElem()
{
    if (!IsElement(m_iCurrent))
        return false;
    const Record& r = Rec(m_iCurrent);
    const int nStart = static_cast<int>(r.nStart);
    const int nTextLength = static_cast<int>(m_text.size());
    int nEnd = static_cast<int>(r.nStart + r.nLength);
    const int nSpace = XmlSkipSpace(m_text.data(), nEnd, nTextLength);
    if (nSpace == nTextLength || m_text[static_cast<std::size_t>(nSpace)] == '<')
        nEnd = nSpace;
    ReplaceDocText(nStart, nEnd - nStart, std::string());
    AdjustOffsets(m_iCurrent, nStart - nEnd, true);
    const int iPrev = UnlinkElem(m_iCurrent);
    PurgeSavedPositions();
    SetPos(m_iParent, iPrev, 0);
    return true;
}

// Parses pszFragment under a temporary record, inserts the text, moves the records to document
// offsets and relinks them under the target. The target is m_iParent after m_iCurrent, or with
// insChild, m_iCurrent after m_iChild. Returns true only for a single well-formed top-level
// element; in other cases the text still goes in when it fits, but the result is false.
bool CKoXMLDocument::AddSubDoc(const char* pszFragment, int nFlags)
{
    if (!m_nCapacity)
        return false;
    const bool bChild = (nFlags & insChild) != 0;
    if (bChild && !m_iCurrent)
        return false;
    const int iTarget = bChild ? m_iCurrent : m_iParent;
    const int iRef = bChild ? m_iChild : m_iCurrent;
    const int nTargetLevel = iTarget ? Level(Rec(iTarget)) : 0;
    if (nTargetLevel >= kXmlMaxLevel)
        return false;
    const std::string strFragment = pszFragment ? pszFragment : "";
    if (strFragment.size() > static_cast<std::size_t>(kXmlMaxText))
        return false;

    const int iTemp = GetFreeRecord();
    Rec(iTemp) = Record{};
    Rec(iTemp).nFlags = static_cast<std::uint32_t>(nTargetLevel + 1);
    const int iFirst = ParseElements(strFragment.data(), static_cast<int>(strFragment.size()), iTemp, 0);
    bool bWellFormed = iFirst && !(Rec(iTemp).nFlags & kXmlIllFormed);
    if (Rec(iTemp).nFlags & kXmlBadMarkup)
        Rec(iTarget).nFlags |= kXmlBadMarkup;

    std::string strInsert;
    int nSpanStart = 0;
    int nInsertFlags = (nFlags & insBefore) ? insBefore : 0;
    // A well-formed fragment inserts only the span from its first element's start to its last
    // element's end (the first's iPrev). Any other fragment goes in whole, without added line
    // breaks.
    if (bWellFormed) {
        const Record& last = Rec(Rec(iFirst).iPrev);
        nSpanStart = static_cast<int>(Rec(iFirst).nStart);
        if (Rec(iFirst).iNext)
            bWellFormed = false;
        strInsert = strFragment.substr(static_cast<std::size_t>(nSpanStart), last.nStart + last.nLength - static_cast<std::uint32_t>(nSpanStart));
    } else {
        strInsert = strFragment;
        nInsertFlags |= insNoLineBreaks;
    }
    int nOffset = 0;
    int iLinkRef = 0;
    int nNet = 0;
    if (!InsertNewText(iTarget, iRef, strInsert, nInsertFlags, nOffset, iLinkRef, nNet)) {
        ReleaseSubtree(iTemp);
        return false;
    }

    // Move the parsed records to document offsets and link the top-level ones in turn.
    const int nShift = nOffset - nSpanStart;
    // The temporary record has no parent and no sibling, so the walk ends with its last descendant.
    for (int x = Rec(iTemp).iFirstChild; x; x = NextInDocumentOrder(x, true))
        Rec(x).nStart = static_cast<std::uint32_t>(static_cast<int>(Rec(x).nStart) + nShift);
    // nShift maps fragment offsets to document ones. Example: "  <b/>" has its span at 2; inserted
    // at 100, the shift is 98.
    int iLast = 0;
    for (int x = Rec(iTemp).iFirstChild; x;) {
        // iNext is read first because LinkElem overwrites it. Each element links after the
        // previous one, so fragment order is kept.
        const int iNext = Rec(x).iNext;
        LinkElem(iTarget, iLinkRef, x);
        iLinkRef = x;
        iLast = x;
        x = iNext;
    }
    // The parsed elements now hang under the target, so the temporary record's links are cleared
    // before it alone is released.
    Rec(iTemp).iFirstChild = 0;
    Rec(iTemp).iNext = 0;
    ReleaseRecord(iTemp);

    // The walk must start from a record before the new text: the last inserted element, or else
    // the sibling the text followed. With neither, the text opens the target's content, so the
    // target's children shift and its length grows here.
    if (iLast) {
        AdjustOffsets(iLast, nNet, true);
    } else if (iLinkRef) {
        AdjustOffsets(iLinkRef, nNet, true);
    } else {
        AdjustOffsets(iTarget, nNet, false);
        Record& target = Rec(iTarget);
        target.nLength = static_cast<std::uint32_t>(static_cast<int>(target.nLength) + nNet);
    }
    // With insChild the first inserted element becomes the child position, otherwise the current
    // one. It is 0 when none was parsed.
    if (bChild)
        SetPos(m_iParent, m_iCurrent, iFirst);
    else
        SetPos(m_iParent, iFirst, 0);
    return bWellFormed;
}
