// The corpus workbooks of the logical functions, recomputed.
#include "fn_corpus.h"

namespace cellaro::kern::testing {
TEST(LogicalCorpus, AgreesWithCachedValues) {
  check_corpus("logical_corpus.tsv", "logical_corpus_known.tsv", 425);
}
}  // namespace cellaro::kern::testing
