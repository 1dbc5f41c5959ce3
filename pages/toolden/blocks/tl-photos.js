// tl-photos: (being written)
