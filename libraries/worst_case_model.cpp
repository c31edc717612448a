// The corner model builder comes with the corner and binned model code;
// until it is in, no corner model is built and a model the libraries lack
// stays missing.

#include "libraries/model_data_base.h"

TCSpiceParameters* TCModelDataBase::BuildWorstCaseModel(const TCSpiceParameters&) { return nullptr; }
