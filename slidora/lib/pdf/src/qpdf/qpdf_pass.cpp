// qpdf over cairo's bytes: information dictionary and link annotations, streams left as written.
#define POINTERHOLDER_TRANSITION 4
#include "qpdf_pass.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace pdf::qpdf_pass {

std::optional<std::string> finish(const std::string& raw, const Info& info,
                                  const std::vector<std::vector<Link>>& pages) {
  try {
    QPDF q;
    q.setSuppressWarnings(true);
    q.processMemoryFile("slides.pdf", raw.data(), raw.size());
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    auto text = [&](const char* key, const std::string& value) {
      if (!value.empty()) dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(value));
    };
    text("/Title", info.title);
    text("/Author", info.author);
    text("/Creator", info.creator);
    text("/Producer", info.producer);
    if (!info.creation_date.empty()) dict.replaceKey("/CreationDate", QPDFObjectHandle::newString(info.creation_date));
    q.getTrailer().replaceKey("/Info", q.makeIndirectObject(dict));

    auto all = QPDFPageDocumentHelper(q).getAllPages();
    for (std::size_t p = 0; p < pages.size() && p < all.size(); ++p) {
      if (pages[p].empty()) continue;
      QPDFObjectHandle annots = QPDFObjectHandle::newArray();
      for (const Link& link : pages[p]) {
        QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
        action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
        action.replaceKey("/URI", QPDFObjectHandle::newString(link.uri));
        QPDFObjectHandle annot = QPDFObjectHandle::newDictionary();
        annot.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        annot.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
        annot.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(link.rect[0], link.rect[1],
                                                                                         link.rect[2], link.rect[3])));
        QPDFObjectHandle quad = QPDFObjectHandle::newArray();
        for (double v : link.quad) quad.appendItem(QPDFObjectHandle::newReal(v, 3));
        annot.replaceKey("/QuadPoints", quad);
        QPDFObjectHandle border = QPDFObjectHandle::newArray();
        for (int i = 0; i < 3; ++i) border.appendItem(QPDFObjectHandle::newInteger(0));
        annot.replaceKey("/Border", border);
        annot.replaceKey("/F", QPDFObjectHandle::newInteger(4));
        annot.replaceKey("/A", action);
        annots.appendItem(q.makeIndirectObject(annot));
      }
      all[p].getObjectHandle().replaceKey("/Annots", annots);
    }
    QPDFWriter w(q);
    w.setOutputMemory();
    // The streams stay as cairo wrote them: no second compression pass, JPEG bytes untouched.
    w.setDecodeLevel(qpdf_dl_none);
    w.setStreamDataMode(qpdf_s_preserve);
    w.write();
    auto buffer = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (...) {
    // qpdf reports what it cannot read by throwing; the document is then not finished.
    return std::nullopt;
  }
}

}  // namespace pdf::qpdf_pass
