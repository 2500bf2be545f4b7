// Long work on its own thread: the kit's job, which Slidora's opening shares.
#pragma once

#include "plattform/job.h"
