/*
 * Copies every table of a font except 'name' into a HarfBuzz face builder and returns the rebuilt
 * file's bytes, or an empty string when there is no rebuilt font to use.
 */
#include "pdf/fontnames.h"

#include <hb.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace tp::pdf {

std::string withoutNameTable(const std::string& font) {
  using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
  using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
  // The blob refers to the string's own bytes without copying them, so font must stay unchanged
  // while the faces and tables are in use.
  Blob blob(hb_blob_create(font.data(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
            &hb_blob_destroy);
  Face face(hb_face_create(blob.get(), 0), &hb_face_destroy);
  // Called without a buffer, it returns just the number of tables; the second call fills in the
  // tags.
  std::vector<hb_tag_t> tags(hb_face_get_table_tags(face.get(), 0, nullptr, nullptr));
  unsigned count = unsigned(tags.size());
  hb_face_get_table_tags(face.get(), 0, &count, tags.data());
  tags.resize(count);
  const hb_tag_t name = HB_TAG('n', 'a', 'm', 'e');
  if (std::find(tags.begin(), tags.end(), name) == tags.end()) return {};
  {
    Blob table(hb_face_reference_table(face.get(), name), &hb_blob_destroy);
    // In a font of 100,000 bytes, a table of 4,999 gives 99,980 and is left in place; one of 5,000
    // is removed.
    if (size_t(hb_blob_get_length(table.get())) * 20 < font.size()) return {};
  }
  Face builder(hb_face_builder_create(), &hb_face_destroy);
  for (hb_tag_t tag : tags) {
    if (tag == name) continue;
    Blob table(hb_face_reference_table(face.get(), tag), &hb_blob_destroy);
    if (!hb_face_builder_add_table(builder.get(), tag, table.get())) return {};
  }
  Blob out(hb_face_reference_blob(builder.get()), &hb_blob_destroy);
  unsigned length = 0;
  const char* data = hb_blob_get_data(out.get(), &length);
  return length ? std::string(data, length) : std::string();
}

}  // namespace tp::pdf
