// tl-paper: (being written)
