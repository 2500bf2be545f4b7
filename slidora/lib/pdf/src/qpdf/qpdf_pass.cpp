// qpdf over cairo's bytes: information dictionary and link annotations; deflated streams
// deflated again as small as zlib makes them (picture samples behind PNG predictors). JPEG
// bytes are left as they are.
#define POINTERHOLDER_TRANSITION 4
#include "qpdf_pass.h"

#include <qpdf/Buffer.hh>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "flate.h"

namespace slidora::pdf::qpdf_pass {

namespace {

bool plain_flate(QPDFObjectHandle dict) {
  QPDFObjectHandle filter = dict.getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  if (!filter.isName() || filter.getName() != "/FlateDecode") return false;
  QPDFObjectHandle parms = dict.getKey("/DecodeParms");
  return parms.isNull() || (parms.isArray() && parms.getArrayNItems() == 1 && parms.getArrayItem(0).isNull());
}

long long integer(QPDFObjectHandle dict, const char* key) {
  QPDFObjectHandle v = dict.getKey(key);
  return v.isInteger() ? v.getIntValue() : 0;
}

// The stream deflated again, smaller; left as it is when that gains nothing or its data
// cannot be read.
void recompress(QPDFObjectHandle stream) {
  QPDFObjectHandle dict = stream.getDict();
  if (!plain_flate(dict)) return;
  std::string data;
  std::size_t before = 0;
  try {
    before = stream.getRawStreamData()->getSize();
    auto buffer = stream.getStreamData(qpdf_dl_generalized);
    data.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (...) {
    return;
  }
  std::optional<std::string> best;
  QPDFObjectHandle parms = QPDFObjectHandle::newNull();
  const bool image = dict.getKey("/Subtype").isName() && dict.getKey("/Subtype").getName() == "/Image";
  const long long w = integer(dict, "/Width"), h = integer(dict, "/Height");
  // Samples of 8 bits go behind predictors: screenshots and diagrams shrink to a fraction.
  if (image && integer(dict, "/BitsPerComponent") == 8 && w > 0 && h > 0 &&
      data.size() % static_cast<std::size_t>(w * h) == 0) {
    const std::size_t colors = data.size() / static_cast<std::size_t>(w * h);
    if ((best = flate::predicted(data, static_cast<std::size_t>(w), colors))) {
      parms = QPDFObjectHandle::newDictionary();
      parms.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15));
      parms.replaceKey("/Colors", QPDFObjectHandle::newInteger(static_cast<long long>(colors)));
      parms.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
      parms.replaceKey("/Columns", QPDFObjectHandle::newInteger(w));
    }
  }
  if (!best) best = flate::deflated(data);
  if (!best || best->size() >= before) return;
  stream.replaceStreamData(*best, QPDFObjectHandle::newName("/FlateDecode"), parms);
}

}  // namespace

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
    for (QPDFObjectHandle& object : q.getAllObjects())
      if (object.isStream()) recompress(object);
    QPDFWriter w(q);
    w.setOutputMemory();
    // Filtered streams are written as they stand now (JPEG bytes untouched). The objects stay
    // outside object streams: readers of the document (the print path among them) find the
    // pages' dictionaries in the bytes.
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(true);
    w.write();
    auto buffer = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (...) {
    // qpdf reports what it cannot read by throwing; the document is then not finished.
    return std::nullopt;
  }
}

}  // namespace slidora::pdf::qpdf_pass
