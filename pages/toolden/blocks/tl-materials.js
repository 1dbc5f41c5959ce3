// tl-materials: (being written)
