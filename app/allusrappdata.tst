The data of this installation lives in the per-user data folder.
