// The corpus workbooks of the information functions, recomputed.
#include "fn_corpus.h"

namespace cellaro::kern::testing {
TEST(ReferenceCorpus, InformationAgreesWithCachedValues) {
  check_corpus("reference_information_corpus.tsv", "reference_information_corpus_known.tsv", 218);
}
}  // namespace cellaro::kern::testing
