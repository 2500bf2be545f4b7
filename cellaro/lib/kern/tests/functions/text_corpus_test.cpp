// The corpus workbooks of the text functions, recomputed.
#include "fn_corpus.h"

namespace cellaro::kern::testing {
TEST(TextCorpus, AgreesWithCachedValues) {
  check_corpus("text_corpus.tsv", "text_corpus_known.tsv", 1111);
}
}  // namespace cellaro::kern::testing
